#pragma once
#include "core/item_editor_opener.h"
#include "core/recipe_pane.h"
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QObject>
#include <QScrollBar>
#include <QTextEdit>
#include <array>
#include <vector>

namespace pt {

class main_frame;

// The recipe page of the main window's right pane: the title, the ingredient lines with their
// lights and tick boxes, the floating ingredient editors and the instructions, in a scrolled
// viewport.
class recipe_page : public QObject, public recipe_pane {
    Q_OBJECT

  public:
    recipe_page(main_frame& w, QWidget* parent);
    // The drag label of a dragged line, made last so that it stands above every control.
    void make_drag_label(QWidget* parent);

    // ---- Hand-offs from the main window
    void load(); // the state and pictures the window's load gives
    void set_page_colour(const QColor& c);
    void set_text_size(short size); // the page's text and the floating editors
    void refit_lines(short size);   // re-flows the lines for a new text size
    void place_below_toolbar(long a, long b);
    void fit_height(long avail_px, long e);
    void follow_grid(long left, long width); // the page stands where the grid stands
    void fit_width();                        // the lines, title, text and editors to the page width
    void lay_out_lines();              // the lines' widths, rows and tops, and the text below them
    void place_scroll_bar(long right); // the scroll bar's right edge
    void scroll_to_top();
    void fit_text_height();
    void set_tabstops();
    void unload(); // stores a line left open and saves an edited page (edit_updt)
    // The program ends with a line open in the editors: it is stored as leaving it would,
    // without a question; a new line without a name is dropped, a stored one keeps its name.
    void store_open_line();
    // The page goes away (a tab, a view, another recipe) with a line open in the editors: the line
    // is stored as above and the editors close; a new line without a name leaves nothing.
    void close_open_line();
    // What the page holds goes to the recipe it was typed on (the title's Tag), before the page
    // shows another or that recipe goes: a line open in the editors (close_open_line) and an
    // edited title or body (save_edits).
    void store_page();

    // ---- Procedures
    // Shows a recipe: its title, its lines in order (stored back as 0, 1, 2 ...) and its body,
    // after store_page. 0 or a key that names no recipe shows no lines and an empty page that
    // takes no edits; a negative key hides the title and the body too.
    void set_recipe(short r_key) override;
    void open_recipe(short r_key) override;
    void rename_recipe(const QString& name) override;
    void focus_page() override;
    void fit_line_editors() override;
    // Stores the title and body into the recipe the title's Tag names; that recipe becomes arcp.
    void edit_updt();
    // Saves the page when its title or body was edited.
    void save_edits();
    bool edited() const;
    // Whether a recipe is on the page: only then does it take edits and lines.
    bool has_recipe() const;
    // The content height in pixels that the page needs.
    long get_scroll_scale() const;
    // VScroll1 shows only while the page is taller than Frame4; the page edge line shows.
    void show_scroll_bar();
    // The grid covers the page (covered) or the page shows. A covered page is hidden and
    // disabled, so that nothing gives its controls the keyboard focus: neither a handler nor Qt,
    // which gives a window's focus back to the control that last had it when the window comes
    // back or a menu closes. Returns whether the window's focus was on the page as it was covered.
    bool cover(bool covered);
    void VScroll1_Change();
    // The floating editors' type on a narrow page.
    void set_ingred_font();
    // The light and tick box of line i_index for a status code.
    void set_lites(int i_index, short ls);
    // Every line of the item takes its status code's light and the words a page load gives it;
    // lines of an item that is gone (9) become non-stock lines.
    void relight_item_lines(short item, short code);
    // A renamed stock item's lines are cut loose from it: the rename made them non-stock lines.
    void unlink_item_lines(short item, const QString& name);
    // A line of the shown recipe that another part changed takes its stock item's tick box,
    // light and the words a page load gives it.
    void follow_line(short recipe, short line);

    // ---- New lines, line drags and tick boxes (recipe_page_adds.cpp)
    // Opens the editors on a new line for a typed ingredient.
    void add_ns_ingred();
    // Opens the editors on a new line for the stock item cur_item, named str_ingred; asks first
    // when the item is on the recipe already.
    void drag_ingred(const QString& str_ingred) override;
    // Whether the stock item is an ingredient of the recipe on the page.
    bool check_exist(short i_key) const;
    bool shows_item(short item) const override;
    // Stores the new line open in the editors as the page's last line and shows it.
    void add_ingred(const QString& s_item, const QString& s_qty, const QString& s_measure,
                    const QString& s_comment);
    // The no-drop pointer for a dragged line over a control that does not take it.
    void ingred_drag_over(int state) override;
    void hide_insert_mark() override;
    void ingred_MouseMove(int i, int button, int shift, long x, long y);
    void ingred_DragOver(int i, QWidget* source, int state);
    void Frame3_DragOver(QWidget* source, long y, int state);
    // A drop on line on_line (-1: the page, title or body): a stock item is added, a dragged
    // line moved below the line (or to the marked place).
    void page_drop(QWidget* source, int on_line);
    // Moves line from just below line to (-1: to the top) and stores every line's place.
    void ingred_move(int from, int to);
    // A tick: marks the line's stock item to buy, clears it, or opens the item editor.
    void Check1_MouseUp(int i);
    void recipe_chck(short chck_val, short r_ref_temp);

    // ---- Ingredient lines and their floating editors (recipe_page_editors.cpp)
    // Opens line i in the editors, or (imgScratch's Tag "ns") a new empty line below the others;
    // ns: a typed ingredient, whose item editor shows its placeholder.
    void show_r_line(bool ns, int i);
    // Stores field n of the open line (1 quantity, 2 measure, 3 item) when it changed, then
    // checks whether the edit is over (lf_validate).
    void ing_flt_updt(int n);
    bool line_open() const override;
    void store_field_in_hand() override;
    // Down, Tab and Enter in an editor: into the pick list, or take its entry.
    void ing_flt_keyhandler(int key_code);
    void ListIngred_fill_qty();
    void ListIngred_fill_measure();
    void ListIngred_fill(); // the stock items that begin with the typed name
    // Takes pick-list entry i as the open line's stock item.
    void ListIngred_select(int i);
    // The focus left the editors: closes the line when it has a name.
    void lf_validate();
    // Hides the editors and writes the line.
    void lf_finish();
    // Stores the changed fields of the open line, shown as line i.
    void ingred_updt(int i);
    // Deletes line i's row and shows the recipe again, its lines renumbered.
    void ingred_del(int i);
    // Removes the line open in the editors.
    void ingred_remove() override;
    // The item name of line i: its Tag after the second "^".
    QString rcp_item(int i) const;
    // What the item editor opened for line i works on: the module variables' mode, item, entry
    // and add status, and the line.
    item_edit_request line_request(int i) const;
    // The page's part of hide_line: the editors and the pick list hidden, the list closed.
    void hide_editors() override;
    // Whether the editors are open (the quantity editor shown).
    bool editors_open() const;
    // Whether the user is at work on the page: a line open in the editors, or the focus in the
    // title or the body.
    bool in_use() const;
    // What the open line's editors hold and the database has not taken goes, and the line closes
    // showing what is stored (a new line goes). Reads and stores nothing: the database may be
    // held; restore_lines reads the lines' tips afterwards.
    void drop_line();
    // Every line shown in black with its tip read anew.
    void restore_lines();
    // The overlay's edit button while the page is shown: the open line is stored and closed, and
    // the item editor's mode is set for the line's item (the overlay's remove button calls
    // ingred_remove).
    void imgedit_Click() override;

    // ---- Line events
    void ingred_MouseDown(int i, int button, int shift, long x, long y);
    void ingred_MouseUp(int i, int button, int shift, long x, long y);
    void ingred_Click(int i);
    void ingred_DblClick(int i);
    void ingred_KeyDown(int i, int& key_code, int shift);

    // ---- Editor events; n is the editor: 0 quantity, 1 measure, 2 item, 3 comment
    void ing_flt_GotFocus(int n);
    void ing_flt_Change(int n);
    void ing_flt_KeyDown(int n, int& key_code, int shift);
    void ing_flt_KeyPress(int n, int& key_ascii);
    void ing_flt_KeyUp(int n, int& key_code, int shift);
    void ing_flt_LostFocus(int n);
    void ing_flt_txtQty_MouseUp();
    void ListIngred_KeyDown(int& key_code, int shift);
    void ListIngred_KeyPress(int& key_ascii);
    void ListIngred_KeyUp(int& key_code, int shift);
    void ListIngred_MouseUp();
    void ListIngred_LostFocus();

    // ---- Title and body events
    void Text1_Change();
    void Text1_GotFocus();
    void Text1_KeyDown(int& key_code, int shift);
    void fit_body(); // the border of an empty body, the scroll bar of a long one
    void Text1_Validate();
    void title_Change();
    void title_Validate();

    // The number of ingredient lines shown.
    long line_count() const;

    // ---- Controls
    QFrame* Frame4 = nullptr; // the viewport
    QFrame* Frame3 = nullptr; // the page content
    QLineEdit* title = nullptr;
    QTextEdit* Text1 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    std::vector<QLabel*> ingred; // ingredient line texts; line 0 is the template
    std::vector<QLabel*> lite;
    std::vector<QLabel*> Check1;
    QLineEdit* ing_flt_txtQty = nullptr;
    QLineEdit* ing_flt_txtMeasure = nullptr;
    QLineEdit* ing_flt_txtDesc = nullptr;
    QLineEdit* ing_flt_txtItem = nullptr;
    QLabel* insert_ingred = nullptr;
    QListWidget* ListIngred = nullptr;
    QLabel* drag_label_ingred = nullptr;

    // ---- State
    long ing_flt_left = 0; // left offset of the floating ingredient editors
    // Changed since last stored: 0 quantity, 1 measure, 2 item, 3 comment, 4 any (kept once set).
    std::array<bool, 5> ingred_chng{};
    bool ingred_btn_up = true; // the ingredient lines' button-up flag
    long added_lines = 0;
    short index_id = 0;         // the line open in the floating editors
    short i_ingred = 0;         // the line last opened or released
    short r_ref_hld = 0;        // the recipe_2 key of the line last opened
    long item_ref_hld = 0;      // the stock item the item editor's text names, 0 none
    bool suppress_flag = false; // a press on a line found another line open
    long ingred_x0 = -1;        // where the left button went down on a line (-1: no drag pending)
    long ingred_y0 = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    // Line controls set aside by index (text, light, box), hidden, for the next line of that index.
    std::vector<std::array<QLabel*, 3>> spare_lines_;
    // Tells the other views that the page stored, added or removed a line; the page shows it.
    void line_committed(short recipe, short line);
    void drop_lines();
    // Hides line j's controls and keeps them for the next line j, so that opening a recipe does
    // not make and delete three controls a line.
    void put_line_aside(size_t j);
    bool leave_open_line();
    void open_new_line(bool typed);
    void drop_new_line();
    // The editors, their buttons and the pick list hidden, every line shown again: with its tip
    // read anew, or as it stands (the database may be held).
    void put_editors_away(bool read_tips = true);
    void show_marker(long top);
    void refuse_recipe(QWidget* source, int state);
    void wire_drops();
    void wire_line_drops(int i);
    void add_line_controls(long j);
    void wire_line(int i);
    void wire_editors();
    QLineEdit* editor(int n) const;
    bool editor_event(QObject* watched, QEvent* e);
    void focus_editor(QLineEdit* e);
    void focus_later(QWidget* c);
    void show_placeholder(int n);
    void show_value_style(QLineEdit* e);
    void set_line_colours(const QColor& c);
    void select_line_text(int i);
    void paint_line(int i, short code);
    void link_open_line(short item);
    void set_status_text(const QString& text);
    void place_list(QLineEdit* under, bool below);
    QString open_text(int n) const;
    void set_body_border(bool help);
    static void set_tag(QWidget* c, const QString& tag) { c->setProperty("Tag", tag); }
    static QString tag(const QWidget* c) { return c->property("Tag").toString(); }
    bool busy_ = false; // the page itself is setting the title and body
    // The line in the editors (-1 when closed) and, while it is a stored one, its row: every
    // field saved goes there, whatever line was clicked or ticked since.
    int open_line_ = -1;
    bool row_open_ = false;
    // The line in the editors is a new one, not stored until it closes.
    bool new_line_ = false;
    QString opened_ref_;      // the open line's stock link when it was opened
    bool closing_ = false;    // the editors are being hidden: focus moves are not the user's
    int pressed_line_ = -1;   // the line a button went down on, for its click
    int focused_editor_ = -1; // the editor whose arrival ran and that has not been left
    // The editors hidden: the next focus that reaches one is an arrival.
    void forget_arrival();

    // The floating editors and their buttons stay over the line open in them when the lines move.
    void follow_open_line();

    main_frame& w_;
    bool own_line_ = false; // the page is telling of its own line change
};

} // namespace pt
