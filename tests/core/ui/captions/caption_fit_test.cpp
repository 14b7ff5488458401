// Every caption of every panel can be read whole at 100 %: its text, in the control's own font,
// fits the control, and a caption on two lines breaks only where it has a blank. Run over every
// kind of waybill the suite builds.
#include "cod/cod_kind.h"
#include "core/model/waybill_model.h"
#include "core/ui/main_window.h"
#include "core/ui/push_look_button.h"
#include "kinds/registry.h"
#include "platform/qt/fonts.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/shell.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>
#include <set>

using namespace vr;

Q_DECLARE_METATYPE(const vr::EditorKind*)

namespace {

class NoDialogs : public Dialogs {
public:
    Answer message(const QString&, const QString&, Icon, Buttons) override { return Answer::Ok; }
    std::optional<QString> input(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
};

class NoShell : public Shell {
public:
    bool openUrl(const QUrl&) override { return true; }
    bool startProgram(const QString&, const QStringList&) override { return true; }
};

bool isBlank(QChar c) {
    return c.isSpace() || c == QChar::LineSeparator;
}

// Smaller than this a Japanese caption cannot be read on the screen.
constexpr qreal smallestReadablePt = 6;

// Where a caption may go on to a new line: a name breaks only between its words ("金融機関" and
// "コード", never "金融機関コー" and "ド"); running text, and the captions the form stacks in its
// narrow push buttons ("午", "前", "中"), break between any two characters, unless the caption
// is spaced out with ideographic blanks to say where its lines part ("　なま　もの": "なま" over
// "もの").
enum class Breaks { BetweenWords, Anywhere, AtBlanks };

Breaks breaksOf(const QString& text, QWidget* control) {
    if (text.contains(QStringLiteral("、")) || text.contains(QStringLiteral("。")))
        return Breaks::Anywhere;
    if (!qobject_cast<PushLookButton*>(control))
        return Breaks::BetweenWords;
    return text.trimmed().contains(QChar(0x3000)) ? Breaks::AtBlanks : Breaks::Anywhere;
}

// The word boundaries of a Japanese text, as ICU's dictionary finds them.
std::set<int> wordBoundaries(const QString& text) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> words(
        icu::BreakIterator::createWordInstance(icu::Locale::getJapanese(), status));
    std::set<int> found;
    if (U_FAILURE(status))
        return found;
    const icu::UnicodeString unicode(reinterpret_cast<const UChar*>(text.utf16()),
                                     int32_t(text.size()));
    words->setText(unicode);
    for (int32_t at = words->first(); at != icu::BreakIterator::DONE; at = words->next())
        found.insert(at);
    return found;
}

// Lays the caption out as Qt draws it in a box of the given width and says what does not fit;
// empty when it fits.
QString misfit(const QString& caption, const QFont& font, const QRect& box, bool wrap,
               Breaks breaks) {
    QString text = caption;
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList problems;
    if (font.pointSizeF() < smallestReadablePt)
        problems << QStringLiteral("%1 pt is too small to read").arg(font.pointSizeF());
    const std::set<int> boundaries = wordBoundaries(text);
    qreal height = 0;
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(wrap ? box.width() : 1e6);
        ++lines;
        height += QFontMetricsF(font).height();
        const int end = line.textStart() + line.textLength();
        if (line.naturalTextWidth() > box.width() + 0.01) {
            problems << QStringLiteral("line %1 is %2 px wide in %3 px")
                            .arg(lines)
                            .arg(line.naturalTextWidth(), 0, 'f', 1)
                            .arg(box.width());
        }
        if (breaks == Breaks::BetweenWords && end < text.size() && !isBlank(text.at(end - 1)) &&
            !isBlank(text.at(end)) && !boundaries.count(end))
            problems << QStringLiteral("breaks inside a word before \"%1\"").arg(text.mid(end));
        if (breaks == Breaks::AtBlanks && end < text.size() && !isBlank(text.at(end - 1)) &&
            !isBlank(text.at(end)))
            problems
                << QStringLiteral("breaks away from its blanks before \"%1\"").arg(text.mid(end));
    }
    layout.endLayout();
    if (height > box.height() + 0.01) {
        problems << QStringLiteral("%1 line(s) need %2 px, the box has %3 px")
                        .arg(lines)
                        .arg(height, 0, 'f', 1)
                        .arg(box.height());
    }
    return problems.join(QStringLiteral("; "));
}

// The part of a control where its caption is drawn.
QRect captionBox(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->contentsRect();
    if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(check);
        return check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
    }
    if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        return radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
    }
    if (qobject_cast<PushLookButton*>(widget))
        return widget->rect().adjusted(1, 1, -1, -1); // as it paints itself
    if (auto* push = qobject_cast<QPushButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(push);
        return push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
    }
    return widget->rect();
}

struct Caption {
    QWidget* control;
    QString where;
    QString text;
    QFont font;
    QRect box;
    bool wrap;
    Breaks breaks;
};

QString whereIs(QWidget* widget) {
    QStringList path;
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (!w->objectName().isEmpty())
            path.prepend(w->objectName());
    }
    return path.join(QLatin1Char('/'));
}

// Every caption the window shows or can show: the form's labels and group buttons, the
// panels' labels, check boxes, option buttons, buttons and frame titles.
QList<Caption> captionsOf(QWidget* window) {
    QList<Caption> found;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->text().isEmpty() || label->objectName() == QLatin1String("LabelBuff"))
            continue; // the hidden measuring label is never seen
        found.append({label, whereIs(label) + QLatin1Char(' ') + label->text(), label->text(),
                      label->font(), captionBox(label), label->wordWrap(),
                      breaksOf(label->text(), label)});
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->text().isEmpty())
            continue;
        const bool wraps = qobject_cast<PushLookButton*>(button) != nullptr;
        found.append({button, whereIs(button) + QLatin1Char(' ') + button->text(), button->text(),
                      button->font(), captionBox(button), wraps, breaksOf(button->text(), button)});
    }
    for (QGroupBox* frame : window->findChildren<QGroupBox*>()) {
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect title = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxLabel, frame);
        // The title may take the frame's width less the frame's own edges.
        QRect room(title.topLeft(), QSize(frame->width() - title.left() - 4, title.height()));
        found.append({frame, whereIs(frame) + QLatin1Char(' ') + frame->title(), frame->title(),
                      frame->font(), room, false, Breaks::BetweenWords});
    }
    return found;
}

// The form's controls the kind never shows: a group kept only for the files, a button only a
// file can choose, a field only a file can fill. Their captions are never seen.
QSet<QString> neverShown(const EditorKind& kind) {
    QSet<QString> names;
    for (const QList<GroupSpec>* groups : {&kind.optionGroups, &kind.checkGroups}) {
        for (const GroupSpec& group : *groups) {
            if (!group.visible)
                names.insert(group.name);
            for (int b = 0; b < group.buttons.size(); ++b) {
                if (!group.buttons[b].shown)
                    names.insert(QStringLiteral("%1(%2)").arg(group.name).arg(b));
            }
        }
    }
    for (int i = 0; i < kind.fields.size(); ++i) {
        if (!kind.fields[i].shown)
            names.insert(QStringLiteral("Text1(%1)").arg(i));
    }
    return names;
}

// True for a control of the form that is, or lies in, one the kind never shows.
bool isNeverShown(QWidget* control, const QSet<QString>& names) {
    bool onForm = false, named = false;
    for (QWidget* w = control; w; w = w->parentWidget()) {
        named = named || names.contains(w->objectName());
        onForm = onForm || w->objectName() == QLatin1String("Picture1");
    }
    return onForm && named;
}

// The captions the kind's own tables put on the form where they can be seen: each must be among
// those checked, so a table or a window that builds nothing cannot pass for one that fits.
QStringList shownTableCaptions(const EditorKind& kind) {
    QStringList captions;
    for (const FormLabel& label : kind.labels)
        captions << label.text;
    for (const QList<GroupSpec>* groups : {&kind.optionGroups, &kind.checkGroups}) {
        for (const GroupSpec& group : *groups) {
            if (!group.visible)
                continue;
            for (const ButtonSpec& button : group.buttons) {
                if (button.shown && !button.caption.isEmpty())
                    captions << button.caption;
                if (button.shown && !button.labelBelow.isEmpty())
                    captions << button.labelBelow;
            }
        }
    }
    return captions;
}

// True when `above` is drawn over `label`: it comes later among the children of a common
// parent, or lies inside a control that does.
bool drawnOver(QWidget* above, QLabel* label) {
    QWidget* parent = label->parentWidget();
    QWidget* top = above;
    while (top && top->parentWidget() != parent)
        top = top->parentWidget();
    if (!top || top == label)
        return false;
    const QObjectList& order = parent->children();
    return order.indexOf(top) > order.indexOf(label);
}

// Controls that hide what lies under them: boxes, buttons, plates. Labels are transparent, and
// a bare frame only holds its buttons.
bool hidesWhatIsUnder(QWidget* widget) {
    if (qobject_cast<QLabel*>(widget) || !widget->isVisible())
        return false;
    if (widget->metaObject() == &QWidget::staticMetaObject && !widget->autoFillBackground())
        return false;
    return !widget->testAttribute(Qt::WA_TransparentForMouseEvents) || widget->autoFillBackground();
}

// The characters of a label's caption that another control hides, as drawn.
QString hiddenCharacters(QLabel* label) {
    QString text = label->text();
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, label->font());
    QTextOption option;
    option.setWrapMode(label->wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);
    const QRect box = label->contentsRect();
    const qreal lineHeight = QFontMetricsF(label->font()).height();
    layout.beginLayout();
    QList<QTextLine> lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label->wordWrap() ? box.width() : 1e6);
        lines.append(line);
    }
    layout.endLayout();
    const Qt::Alignment align = label->alignment();
    qreal y = box.top();
    if (align & Qt::AlignVCenter)
        y += (box.height() - lines.size() * lineHeight) / 2;
    else if (align & Qt::AlignBottom)
        y += box.height() - lines.size() * lineHeight;

    QList<QWidget*> covers;
    for (QWidget* other : label->window()->findChildren<QWidget*>()) {
        if (hidesWhatIsUnder(other) && drawnOver(other, label))
            covers.append(other);
    }
    QString hidden;
    for (const QTextLine& line : lines) {
        qreal x = box.left();
        if (align & Qt::AlignHCenter)
            x += (box.width() - line.naturalTextWidth()) / 2;
        else if (align & Qt::AlignRight)
            x += box.width() - line.naturalTextWidth();
        for (int i = line.textStart(); i < line.textStart() + line.textLength(); ++i) {
            if (isBlank(text.at(i)))
                continue;
            const qreal left = x + line.cursorToX(i), right = x + line.cursorToX(i + 1);
            const QRectF glyph(QPointF(left, y), QPointF(right, y + lineHeight));
            const QRect onWindow(label->mapTo(label->window(), glyph.toRect().topLeft()),
                                 glyph.toRect().size());
            for (QWidget* other : covers) {
                const QRect place(other->mapTo(label->window(), QPoint()), other->size());
                // A pixel of overlap at the edge hides nothing of a character.
                if (place.intersected(onWindow).width() > 1 &&
                    place.intersected(onWindow).height() > 1) {
                    hidden += text.at(i);
                    break;
                }
            }
        }
        y += lineHeight;
    }
    return hidden;
}

} // namespace

class CaptionFitTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        installFontSubstitutes();
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    }

    // The preview button beside the offsets reads its one word on one line.
    void previewCaptionIsOneWord() {
        WaybillModel model(cod::codKind());
        NoDialogs dialogs;
        NoShell shell;
        QTemporaryDir pdfs;
        MainWindow window(model, WindowServices{dialogs, shell, Folders{}, false, pdfs.path()});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* preview = window.findChild<QPushButton*>(QStringLiteral("PreviewButton"));
        QVERIFY(preview);
        QCOMPARE(preview->text(), QStringLiteral("プレビュー"));
        QVERIFY2(QFontMetrics(preview->font()).horizontalAdvance(preview->text()) + 8 <=
                     preview->width(),
                 qPrintable(QString::number(preview->width())));
        // Clear of the offset boxes it stands beside.
        for (const char* name : {"TextIchi(0)", "TextIchi(1)"}) {
            QWidget* box = window.findChild<QWidget*>(QString::fromLatin1(name));
            QVERIFY(box);
            QVERIFY(!box->geometry().intersects(preview->geometry()));
        }
    }

    // The typeface choices read their full-width names: each full-width letter is drawn as
    // wide as a kana, not as narrow as "MS P".
    void typefaceChoicesReadFullWidth() {
        WaybillModel model(cod::codKind());
        NoDialogs dialogs;
        NoShell shell;
        QTemporaryDir pdfs;
        MainWindow window(model, WindowServices{dialogs, shell, Folders{}, false, pdfs.path()});
        const QStringList names{QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("ＭＳ Ｐ明朝")};
        for (int i = 0; i < 2; ++i) {
            auto* option = window.findChild<QRadioButton*>(QStringLiteral("OptionFont(%1)").arg(i));
            QVERIFY(option);
            QCOMPARE(option->text(), names[i]);
            const QFontMetricsF metrics(option->font());
            for (const QChar letter : {QChar(0xFF2D), QChar(0xFF33), QChar(0xFF30)}) // ＭＳＰ
                QVERIFY2(metrics.horizontalAdvance(letter) >=
                             0.95 * metrics.horizontalAdvance(QStringLiteral("あ")),
                         qPrintable(option->font().family()));
        }
    }

    void everyCaptionFits_data() {
        QTest::addColumn<const EditorKind*>("kind");
        // Each kind of waybill the suite builds joins here with its own row.
        for (const KindEntry& entry : kindRegistry())
            QTest::newRow(qPrintable(entry.id)) << &entry.kind();
    }
    void everyCaptionFits() {
        QFETCH(const EditorKind*, kind);
        WaybillModel model(*kind);
        NoDialogs dialogs;
        NoShell shell;
        QTemporaryDir pdfs;
        Folders folders;
        folders.programFolder = QStringLiteral("/opt/parcel");
        folders.dataFolder = QStringLiteral("/home/user/Add_Data/data");
        MainWindow window(model, WindowServices{dialogs, shell, folders, false, pdfs.path()});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QSet<QString> hidden = neverShown(*kind);
        QList<Caption> captions;
        for (const Caption& c : captionsOf(&window)) {
            if (!isNeverShown(c.control, hidden))
                captions.append(c);
        }
        // The form's own captions and those of both panels are all among the ones checked.
        const QStringList expected = shownTableCaptions(*kind);
        QVERIFY(!expected.isEmpty());
        QStringList checkedTexts;
        QSet<QString> panelsSeen;
        for (const Caption& c : captions) {
            // A caption written top to bottom is shown one character a line.
            checkedTexts << QString(c.text).remove(QLatin1Char('\n'));
            for (QWidget* w = c.control; w; w = w->parentWidget())
                panelsSeen.insert(w->objectName());
        }
        for (const QString& text : expected) {
            QVERIFY2(checkedTexts.contains(QString(text).remove(QLatin1Char('\n'))),
                     qPrintable(text));
        }
        QVERIFY(panelsSeen.contains(QStringLiteral("PictureOption")));
        QVERIFY(panelsSeen.contains(QStringLiteral("PictureMMM(0)")));
        QStringList misfits;
        for (const Caption& c : captions) {
            const QString why = misfit(c.text, c.font, c.box, c.wrap, c.breaks);
            if (!why.isEmpty()) {
                misfits << QStringLiteral("%1 (%2 pt): %3")
                               .arg(c.where)
                               .arg(c.font.pointSizeF())
                               .arg(why);
            }
        }
        // A caption under another control is cut as surely as one too long for its box.
        for (QLabel* label : window.findChildren<QLabel*>()) {
            if (label->objectName() == QLatin1String("LabelBuff") || isNeverShown(label, hidden))
                continue;
            const QString hidden = hiddenCharacters(label);
            if (!hidden.isEmpty()) {
                misfits << QStringLiteral("%1 %2: \"%3\" hidden under another control")
                               .arg(whereIs(label), label->text(), hidden);
            }
        }
        for (const QString& line : misfits)
            qWarning("%s", qPrintable(line));
        QVERIFY2(misfits.isEmpty(), "captions that do not fit are listed above");
    }
};

QTEST_MAIN(CaptionFitTest)
#include "caption_fit_test.moc"
