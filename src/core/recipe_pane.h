#pragma once
#include <QString>

namespace pt {

// What the grid, the list windows and the trees ask of the recipe page, which shares the right
// pane with the grid: the page's line editors stand on the grid's row editors and share its edit
// and delete buttons; a tree opens and renames a recipe on the page and drops stock items on it.
// The recipe page implements it; the main window hands it down.
class recipe_pane {
  public:
    // Shows a recipe on the page.
    virtual void set_recipe(short r_key) = 0;
    // Shows a recipe from the page's top. What the page holds (a line open in its editors, a
    // typed title or body) is stored first under the recipe it was typed on; refused by the
    // database, the page stays as it was.
    virtual void open_recipe(short r_key) = 0;
    // The recipe on the page takes a new name, stored with its body.
    virtual void rename_recipe(const QString& name) = 0;
    // Whether a line is open in the line editors (shown).
    virtual bool line_open() const = 0;
    // The open line stores the editor that has the focus (the quantity when none has).
    virtual void store_field_in_hand() = 0;
    // Whether a line of the page shows the stock item.
    virtual bool shows_item(short item) const = 0;
    // Opens the editors on a new line for the stock item cur_item, named str_ingred.
    virtual void drag_ingred(const QString& str_ingred) = 0;
    // The no-drop pointer for a dragged line over a control that does not take it.
    virtual void ingred_drag_over(int state) = 0;
    // The mark where a dragged line would go hides.
    virtual void hide_insert_mark() = 0;
    // The page's text takes the focus.
    virtual void focus_page() = 0;
    // The line editors close.
    virtual void hide_editors() = 0;
    // The shared edit and delete buttons, pressed over a recipe line.
    virtual void imgedit_Click() = 0;
    virtual void ingred_remove() = 0;
    // The line editors take their shares of the page's width.
    virtual void fit_line_editors() = 0;

  protected:
    ~recipe_pane() = default;
};

} // namespace pt
