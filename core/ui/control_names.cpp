#include "core/ui/control_names.h"

#include "core/ui/image_button.h"
#include "core/ui/main_window.h"
#include "core/ui/select_all_edit.h"
#include "core/ui/waybill_view.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QSet>

#include <algorithm>

namespace vr {

namespace {

// The boxes of the panels, the list and the copies box: what their captions say beside them.
struct NamedControl {
    const char* objectName;
    const char* name;
    const char* description;
};

constexpr NamedControl panelControls[] = {
    {"TextM", "印刷枚数", "Enterで印刷します"},
    {"TextIchi(0)", "印刷位置 上へ(-)下へ(+)", "ミリメートル"},
    {"TextIchi(1)", "印刷位置 左へ(-)右へ(+)", "ミリメートル"},
    {"ComboPrinter", "このソフトで使用するプリンタ", ""},
    {"TextPS(0)", "プリンタ用紙設定 用紙番号 PS", ""},
    {"TextPS(1)", "プリンタ用紙設定 幅 W", "ミリメートル"},
    {"TextPS(2)", "プリンタ用紙設定 高さ H", "ミリメートル"},
    {"FileMMM", "保存した送り状", "Enterで開き、Deleteで削除します"},
    {"TextMMM", "ファイル名", ""},
    {"ListYuuKouza", "口座番号の一覧", ""},
};

QString fieldDescription(const FieldSpec& def) {
    if (def.content == FieldContent::Amount) {
        return def.maxLength > 0 ? QStringLiteral("数字のみ、%1桁まで").arg(def.maxLength)
                                 : QStringLiteral("数字のみ");
    }
    return def.maxLength > 0 ? QStringLiteral("%1文字まで").arg(def.maxLength) : QString();
}

QString buttonName(const GroupSpec& group, const ButtonSpec& button) {
    // A box without a caption of its own is named by the small label under it.
    QString caption = (button.caption.isEmpty() ? button.labelBelow : button.caption).simplified();
    if (group.displayName.isEmpty() || caption == group.displayName)
        return caption;
    return group.displayName + QLatin1Char(' ') + caption;
}

void nameGroups(WaybillView& view, const QList<GroupSpec>& groups, bool options) {
    for (int g = 0; g < groups.size(); ++g) {
        for (int b = 0; b < groups[g].buttons.size(); ++b) {
            QAbstractButton* button = options ? view.optionButton(g, b) : view.checkButton(g, b);
            if (button)
                button->setAccessibleName(buttonName(groups[g], groups[g].buttons[b]));
        }
    }
}

// A screen reader reads the picture's controls in the order of its children: the fields as Enter
// goes through them, each followed by the groups, images and the swap button that stand after it
// on the form (top to bottom, left to right) and before the next field there.
void orderForReading(WaybillView& view, const EditorKind& kind) {
    QList<int> fields;
    QSet<int> seen;
    for (int at = kind.enterStart >= 0 ? kind.enterStart : 0;
         at >= 0 && at < kind.fields.size() && !seen.contains(at);
         at = kind.enterOrder.value(at, -1)) {
        fields.append(at);
        seen.insert(at);
    }
    for (int i = 0; i < kind.fields.size(); ++i) {
        if (!seen.contains(i))
            fields.append(i);
    }

    struct Stop {
        QPoint at;
        QWidget* widget;
        int field; // -1: not a field
    };
    QList<Stop> stops;
    for (int i = 0; i < kind.fields.size(); ++i) {
        if (QWidget* edit = view.field(i))
            stops.append({edit->pos(), edit, i});
    }
    auto addFrames = [&](const QList<GroupSpec>& groups, bool options) {
        for (int g = 0; g < groups.size(); ++g) {
            QAbstractButton* first = options ? view.optionButton(g, 0) : view.checkButton(g, 0);
            if (first && first->parentWidget() != &view)
                stops.append({first->parentWidget()->pos(), first->parentWidget(), -1});
        }
    };
    addFrames(kind.optionGroups, true);
    addFrames(kind.checkGroups, false);
    for (ImageButton* image : view.images())
        stops.append({image->pos(), image, -1});
    stops.append({view.swapButton()->pos(), view.swapButton(), -1});
    std::stable_sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) {
        return a.at.y() != b.at.y() ? a.at.y() < b.at.y() : a.at.x() < b.at.x();
    });

    QHash<int, QList<QWidget*>> after; // field -> what follows it; -1: before every field
    int lastField = -1;
    for (const Stop& stop : stops) {
        if (stop.field >= 0)
            lastField = stop.field;
        else
            after[lastField].append(stop.widget);
    }
    QList<QWidget*> reading = after.value(-1);
    for (int field : fields) {
        reading.append(view.field(field));
        reading.append(after.value(field));
    }
    for (QWidget* widget : reading) {
        if (widget)
            widget->raise();
    }
}

} // namespace

void nameControls(MainWindow& window) {
    const EditorKind& kind = window.model().kind();
    WaybillView& view = *window.waybill();
    for (int i = 0; i < kind.fields.size(); ++i) {
        if (SelectAllEdit* edit = view.field(i)) {
            const FieldSpec& def = kind.fields[i];
            edit->setAccessibleName(def.displayName.isEmpty() ? def.role : def.displayName);
            edit->setAccessibleDescription(fieldDescription(def));
        }
    }
    nameGroups(view, kind.optionGroups, true);
    nameGroups(view, kind.checkGroups, false);
    view.swapButton()->setAccessibleName(QStringLiteral("お届け先とご依頼主を入れ替え"));

    // Each image by what it does, as its tooltip says before any key is added to it.
    for (const ImageSpec& def : kind.images) {
        if (ImageButton* image = window.image(def.index))
            image->setAccessibleName(def.tooltip);
    }
    for (const NamedControl& named : panelControls) {
        if (auto* control = window.findChild<QWidget*>(QString::fromLatin1(named.objectName))) {
            control->setAccessibleName(QString::fromUtf8(named.name));
            control->setAccessibleDescription(QString::fromUtf8(named.description));
        }
    }
    orderForReading(view, kind);
}

} // namespace vr
