// SPDX-License-Identifier: MIT
// The window's context menu and its five edit commands, and the one rule of the window's
// own about them: a right press on the read-only network address disables Cut and Paste.

#include "main_form_def.h"
#include "main_unit.h"

namespace {

struct TCommandDef {
    const char* name;
    const char* caption;
    const char* hint; // short text | long text
};

// In the list's order. Each command's keys are the edit commands' own (edit_command_keys.h).
constexpr TCommandDef cut_def{"EditCut", "切り取り(&T)",
                              "切り取り|選択部分を切り取り、クリップボードに送る"};
constexpr TCommandDef copy_def{"EditCopy", "コピー(&C)", "コピー|選択範囲をクリップボードにコピー"};
constexpr TCommandDef paste_def{"EditPaste", "貼り付け(&P)",
                                "貼り付け|クリップボードの内容を貼り付ける"};
constexpr TCommandDef select_all_def{"EditSelectAll", "すべてを選択(&A)",
                                     "すべてを選択|ドキュメント全体を選択する"};
constexpr TCommandDef undo_def{"EditUndo", "元に戻す(&U)", "元に戻す|直前の変更を元に戻す"};

constexpr const char* edit_category = "編集";

template <class Command> Command* make_command(TActionList* list, const TCommandDef& def) {
    auto* command = new Command(list);
    command->setObjectName(QString::fromUtf8(def.name));
    command->Caption = QString::fromUtf8(def.caption);
    command->Hint = QString::fromUtf8(def.hint);
    command->Category = QString::fromUtf8(edit_category);
    list->add(command);
    return command;
}

// A command item, or a separator line when there is no command.
TMenuItem* add_item(TPopupMenu* menu, const char* name, TActionList* list, TEditAction* command) {
    auto* item = new TMenuItem(menu);
    item->setObjectName(QString::fromUtf8(name));
    if (command != nullptr)
        list->link_item(command, item);
    else
        item->setSeparator(true);
    menu->addAction(item);
    return item;
}

} // namespace

void Tmain_form::build_menu() {
    ActionList1 = new TActionList(this);
    ActionList1->setObjectName(QStringLiteral("ActionList1"));
    EditCut = make_command<TEditCut>(ActionList1, cut_def);
    EditCopy = make_command<TEditCopy>(ActionList1, copy_def);
    EditPaste = make_command<TEditPaste>(ActionList1, paste_def);
    EditSelectAll = make_command<TEditSelectAll>(ActionList1, select_all_def);
    EditUndo = make_command<TEditUndo>(ActionList1, undo_def);

    main_menu = new TPopupMenu(this);
    main_menu->setObjectName(QStringLiteral("main_menu"));
    m_undo = add_item(main_menu, "m_undo", ActionList1, EditUndo);
    m_sep2 = add_item(main_menu, "m_sep2", ActionList1, nullptr);
    m_copy = add_item(main_menu, "m_copy", ActionList1, EditCopy);
    m_cut = add_item(main_menu, "m_cut", ActionList1, EditCut);
    m_paste = add_item(main_menu, "m_paste", ActionList1, EditPaste);
    m_sep = add_item(main_menu, "m_sep", ActionList1, nullptr);
    m_selall = add_item(main_menu, "m_selall", ActionList1, EditSelectAll);

    menu_binding = new TPopupBinding(main_menu, ActionList1, this);
    for (const TControlDef& def : main_form_def.controls) {
        if (def.has_menu)
            menu_binding->attach(static_cast<QLineEdit*>(def.member.get(*this)));
    }
    for (QWidget* control :
         std::initializer_list<QWidget*>{b_calc, b_clear, rb_mask, rb_masklen, rb_nhosts})
        menu_binding->attach_bystander(control);

    network_addr->OnMouseDown = [this](TEdit& sender, Qt::MouseButton button,
                                       Qt::KeyboardModifiers shift, int x, int y) {
        on_right_click(&sender, button, shift, x, y);
    };
}

void Tmain_form::on_right_click(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers, int,
                                int) {
    auto* edit = qobject_cast<QLineEdit*>(Sender);
    if (edit == nullptr)
        return;
    const bool disable = edit->isReadOnly() && Button == Qt::RightButton;
    // Disabled, the two items stay so only while the commands work for the pressed field:
    // recomputed for any other field, they show their commands' flags again. (Otherwise one
    // right press on the network address would leave Paste, and Ctrl+V, dead everywhere.)
    QLineEdit* only_for = disable ? edit : nullptr;
    ActionList1->set_item_enabled(m_paste, !disable, only_for);
    ActionList1->set_item_enabled(m_cut, !disable, only_for);
}
