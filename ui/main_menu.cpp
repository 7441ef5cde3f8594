// SPDX-License-Identifier: MIT
// The window's context menu and its five edit commands, their keys, and the one rule of
// the window's own about them: a right press on the read-only network address disables Cut
// and Paste.

#include "main_form_def.h"
#include "main_unit.h"

#include <algorithm>
#include <string_view>

namespace {

std::unique_ptr<TEditAction> make_command(TEditCommandKind kind) {
    switch (kind) {
    case TEditCommandKind::Cut:
        return std::make_unique<TEditCut>();
    case TEditCommandKind::Copy:
        return std::make_unique<TEditCopy>();
    case TEditCommandKind::Paste:
        return std::make_unique<TEditPaste>();
    case TEditCommandKind::SelectAll:
        return std::make_unique<TEditSelectAll>();
    case TEditCommandKind::Undo:
        return std::make_unique<TEditUndo>();
    }
    return nullptr;
}

template <class Command> Command* command_named(const TActionList& list, std::string_view name) {
    for (TEditAction* command : list.actions()) {
        if (command->Name == name)
            return static_cast<Command*>(command);
    }
    return nullptr;
}

TMenuItem* item_named(TPopupMenu& menu, std::string_view name) {
    for (TMenuItem& item : menu.items) {
        if (item.Name == name)
            return &item;
    }
    return nullptr;
}

} // namespace

void Tmain_form::build_commands() {
    const TFormDef& def = main_form_def;
    commands = std::make_unique<TActionList>(services);
    ActionList1 = commands.get();
    ActionList1->Name = def.command_list;
    for (const TCommandDef& command_def : def.commands) {
        auto command = make_command(command_def.kind);
        command->Name = command_def.name;
        command->Caption = command_def.caption;
        command->Hint = command_def.hint;
        command->Category = def.command_category;
        ActionList1->add(command.get());
        command_objects.push_back(std::move(command));
    }
    EditCut = command_named<TEditCut>(*ActionList1, "EditCut");
    EditCopy = command_named<TEditCopy>(*ActionList1, "EditCopy");
    EditPaste = command_named<TEditPaste>(*ActionList1, "EditPaste");
    EditSelectAll = command_named<TEditSelectAll>(*ActionList1, "EditSelectAll");
    EditUndo = command_named<TEditUndo>(*ActionList1, "EditUndo");

    menu.Name = def.menu;
    for (const TMenuItemDef& item_def : def.menu_items) {
        TEditAction* command = nullptr;
        if (item_def.command != nullptr)
            command = command_named<TEditAction>(*ActionList1, item_def.command);
        menu.items.push_back({item_def.name, static_cast<int>(menu.items.size()), command});
    }
    main_menu = &menu;
    // Every item has its place now: link them.
    for (const TMenuItem& item : menu.items) {
        if (item.command != nullptr)
            ActionList1->link_item(item.command, &item);
    }
    m_undo = item_named(menu, "m_undo");
    m_sep2 = item_named(menu, "m_sep2");
    m_copy = item_named(menu, "m_copy");
    m_cut = item_named(menu, "m_cut");
    m_paste = item_named(menu, "m_paste");
    m_sep = item_named(menu, "m_sep");
    m_selall = item_named(menu, "m_selall");
}

bool Tmain_form::has_menu(const TControl* control) {
    const TControlDef* def = control != nullptr ? find_control_def(control->Name()) : nullptr;
    return def != nullptr && def->has_menu;
}

bool Tmain_form::shortcut(TControl* control, int shortcut) {
    TEditAction* command = ActionList1->find_shortcut(shortcut);
    if (command == nullptr)
        return false;
    if (!has_menu(control)) {
        // Nothing here is a target: the command finds none and the key goes on.
        ActionList1->recompute(command, nullptr);
        return false;
    }
    if (command->Kind() == TEditCommandKind::Paste)
        services.PasteRequested();
    ActionList1->recompute_all(control);
    // The menu decides: the command runs only if its item is enabled.
    if (ActionList1->offered(command))
        ActionList1->execute(command, control);
    return true;
}

void Tmain_form::menu_opening(TControl* field) {
    ActionList1->recompute_all(field);
}

void Tmain_form::menu_item_chosen(int index) {
    if (index < 0 || index >= static_cast<int>(menu.items.size()))
        return;
    TEditAction* command = menu.items[static_cast<std::size_t>(index)].command;
    if (command == nullptr)
        return;
    if (command->Kind() == TEditCommandKind::Paste)
        services.PasteRequested();
    TControl* target = focused();
    ActionList1->execute(command, has_menu(target) ? target : nullptr);
}

void Tmain_form::on_right_click(TControl* Sender, TMouseButton Button, TShiftState, int, int) {
    TControl* edit = Sender;
    if (edit == nullptr)
        return;
    const bool disable = edit->ReadOnly() && Button == mbRight;
    // Disabled, the two items stay so only while the commands work for the pressed field:
    // recomputed for any other field, they show their commands' flags again. (Otherwise one
    // right press on the network address would leave Paste, and Ctrl+V, dead everywhere.)
    const TControl* only_for = disable ? edit : nullptr;
    ActionList1->set_item_enabled(m_paste, !disable, only_for);
    ActionList1->set_item_enabled(m_cut, !disable, only_for);
}
