#include "shop_lists.h"

#include "core/frmmain.h"
#include "core/shared.h"

namespace pt {

shop_lists::shop_lists(frmmain& w, QWidget* parent) : w_(w) {
    frmCreateList = named(new QFrame(parent), QStringLiteral("frmCreateList"));
    frmCreateList->setAutoFillBackground(true);
    txtCreateList = named(new QLabel(frmCreateList), QStringLiteral("txtCreateList"));
    txtCreateList->setWordWrap(true);
    frmCreateList->hide();
}

void shop_lists::set_page_colour(const QColor& c) {
    paint_page(frmCreateList, c);
    paint_page(txtCreateList, c);
}

void shop_lists::set_text_size(short size) {
    set_point_size(txtCreateList, size);
}

void shop_lists::set_tabstops() {
    click_focus_only(txtCreateList);
}

void shop_lists::unload() {}

void shop_lists::set_mnu_lists() {}
void shop_lists::lv_load(short) {}
void shop_lists::new_list() {}
void shop_lists::list_del() {}
void shop_lists::rename_list() {}
void shop_lists::lst_clr_dlg() {}
void shop_lists::set_CreateList(bool) {}
void shop_lists::stock_to_list(const QString&) {}
void shop_lists::groc_del(short) {}

} // namespace pt
