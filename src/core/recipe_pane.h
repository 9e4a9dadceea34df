#pragma once

namespace pt {

// What the grid and the list windows ask of the recipe page, which shares the right pane with the
// grid: the page's line editors stand on the grid's row editors and share its edit and delete
// buttons. The recipe page implements it; the main window hands it down.
class recipe_pane {
  public:
    // Shows a recipe on the page.
    virtual void set_recipe(short r_key) = 0;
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
