/*
 * Gives every editor message the same title, the caption of the model's kind, by passing it to the
 * one dialogs message call with a fixed icon and OK for warn and inform, and the caller's choice
 * for ask.
 */
#include "core/ui/editor_context.h"

#include "core/model/waybill_model.h"

namespace vr {

const QString& EditorContext::caption() const {
    return model.kind().caption;
}

void EditorContext::warn(const QString& text) const {
    dialogs.message(caption(), text, Dialogs::Icon::Warning, Dialogs::Buttons::Ok);
}

void EditorContext::inform(const QString& text) const {
    dialogs.message(caption(), text, Dialogs::Icon::Information, Dialogs::Buttons::Ok);
}

Dialogs::Answer EditorContext::ask(const QString& text, Dialogs::Buttons buttons,
                                   Dialogs::Icon icon) const {
    return dialogs.message(caption(), text, icon, buttons);
}

} // namespace vr
