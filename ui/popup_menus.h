// Menu item trees shown as the platform's popup menus: each leaf gets the
// next command id, whose position in the id and target tables names the
// command that a chosen item stands for.
//
// UI thread only.
#pragma once

#include <vector>

#include "runtime/point.h"
#include "runtime/text_types.h"

#include "platform/base/handles.h"

class ControlListener;
class Form;
class MenuItem;

// One item into the menu: a leaf takes the command id ids.size() (its id
// and target are appended), an item with children becomes a popup of
// them; a separator follows when the item asks for one and is not the
// last of its level.
void append_menu_item(const MenuItem& item, HMENU menu, std::vector<String>& ids,
                      std::vector<ControlListener*>* targets, bool last);
// The item's children into the menu, in order.
void fill_popup(const MenuItem& item, HMENU menu, std::vector<String>& ids, std::vector<ControlListener*>* targets);

// Shows the item's children as a popup menu at the point (form client
// coordinates), aligned by h (0 left, 1 centre, 2 right) and v (0 top,
// 1 centre, 2 bottom), and answers the chosen item's id (empty when the
// menu was dismissed), with its target in `target` when given. Nothing is
// sent to the target. Alignments outside 0..2 show nothing and answer
// empty.
String show_context_menu(Form& form, const MenuItem& item, Point point, int h, int v, ControlListener** target);
