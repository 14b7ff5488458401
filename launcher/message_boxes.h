#pragma once
#include "platform/qt/dialogs.h"

namespace vr::launcher {

// Real message boxes for the launcher. The editors' own implementation lives with the printer
// and window parts the launcher does not link, so the launcher keeps this small one.
class MessageBoxes final : public Dialogs {
public:
    // The boxes stand over their owner, the launcher's window once it exists.
    void setOwner(QWidget* owner) { owner_ = owner; }

    Answer message(const QString& title, const QString& text, Icon icon, Buttons buttons) override;
    std::optional<QString> input(const QString& title, const QString& prompt,
                                 const QString& initial) override;

private:
    QWidget* owner_ = nullptr;
};

} // namespace vr::launcher
