#pragma once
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

class frmmain;

// The recipe page of the main window's right pane: the title, the ingredient lines with their
// lights and tick boxes, the floating ingredient editors and the instructions, in a scrolled
// viewport.
class recipe_page : public QObject {
    Q_OBJECT

  public:
    recipe_page(frmmain& w, QWidget* parent);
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
    void lay_out_lines();                    // the lines' rows, tops and the text below them
    void place_scroll_bar(long right);       // the scroll bar's right edge
    void scroll_to_top();
    void fit_text_height();
    void set_tabstops();
    void unload(); // saves an edited page (edit_updt)

    // ---- Procedures
    // Shows a recipe: its title, its lines in order (stored back as 0, 1, 2 ...) and its body.
    // 0 or a key that names no recipe shows no lines and an empty page that takes no edits; a
    // negative key hides the title and the body too.
    void set_recipe(short r_key);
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
    void VScroll1_Change();
    // The floating editors' type on a narrow page.
    void set_ingred_font();
    // The light and tick box of line i_index for a status code.
    void set_lites(int i_index, short ls);

    void add_ns_ingred();             // starts a new ingredient line: waits for the recipe page
    void ingred_drag_over(int state); // the pointer for a dragged line: waits for the recipe page
    void ingred_del(int line);        // waits for the recipe page

    // ---- Title and body events
    void Text1_Change();
    void Text1_GotFocus();
    void Text1_KeyDown(int& key_code, int shift);
    void Text1_KeyPress(int& key_ascii);
    void Text1_KeyUp(int& key_code, int shift);
    void Text1_Validate();
    void title_Change();
    void title_Validate();

    // An ingredient line's rows for its letter counts at width W.
    static long ingred_rows(long c1, long c2, long W);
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
    long ing_flt_left = 0;              // left offset of the floating ingredient editors
    std::array<bool, 4> ing_flt_chng{}; // change flags of the floating ingredient editors
    bool ingred_btn_up = true;          // the ingredient lines' button-up flag
    long added_lines = 0;
    short index_id = 0; // the line open in the floating editors

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void drop_lines();
    void add_line_controls(long j);
    void set_body_border(bool help);
    static void set_tag(QWidget* c, const QString& tag) { c->setProperty("Tag", tag); }
    static QString tag(const QWidget* c) { return c->property("Tag").toString(); }
    bool busy_ = false; // the page itself is setting the title and body

    // An ingredient line's height and tops for its rows and the extra rows a above it (the tick
    // box sits check_dy vpx lower at 9 and 10).
    void place_ingred_line(long i, long rows, long a, long check_dy);

    frmmain& w_;
};

} // namespace pt
