#include "platform/widgets/qt_texts.h"

#include <QCoreApplication>
#include <QHash>
#include <QTranslator>

namespace vr {

namespace {

// Qt's own texts by their context and English source, as Qt asks for them.
class JapaneseQtTexts final : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char* = nullptr,
                      int = -1) const override {
        return texts().value(QLatin1String(context) + QLatin1Char('|') + QLatin1String(sourceText));
    }

private:
    static const QHash<QString, QString>& texts() {
        static const QHash<QString, QString> table = {
            // The edit menu of every text box.
            {QStringLiteral("QLineEdit|&Undo"), QStringLiteral("元に戻す(&U)")},
            {QStringLiteral("QLineEdit|&Redo"), QStringLiteral("やり直し(&R)")},
            {QStringLiteral("QLineEdit|Cu&t"), QStringLiteral("切り取り(&T)")},
            {QStringLiteral("QLineEdit|&Copy"), QStringLiteral("コピー(&C)")},
            {QStringLiteral("QLineEdit|&Paste"), QStringLiteral("貼り付け(&P)")},
            {QStringLiteral("QLineEdit|Delete"), QStringLiteral("削除(&D)")},
            {QStringLiteral("QLineEdit|Select All"), QStringLiteral("すべて選択(&A)")},
            // Standard dialog buttons, where a dialog does not name its own.
            {QStringLiteral("QPlatformTheme|OK"), QStringLiteral("OK")},
            {QStringLiteral("QPlatformTheme|Cancel"), QStringLiteral("キャンセル")},
            {QStringLiteral("QPlatformTheme|&Yes"), QStringLiteral("はい(&Y)")},
            {QStringLiteral("QPlatformTheme|&No"), QStringLiteral("いいえ(&N)")},
            {QStringLiteral("QPlatformTheme|Close"), QStringLiteral("閉じる")},
        };
        return table;
    }
};

} // namespace

void installJapaneseQtTexts() {
    // Owned by the application object, which asks it for every text Qt shows.
    QCoreApplication::installTranslator(new JapaneseQtTexts(QCoreApplication::instance()));
}

} // namespace vr
