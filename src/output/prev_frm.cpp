#include "prev_frm.h"

#include "core/app_state.h"
#include "core/artwork.h"
#include "core/shared.h"
#include "output/page_source.h"
#include "output/print_job.h"
#include "platform/errors.h"
#include "platform/pictures.h"
#include "platform/twips.h"

#include <QApplication>
#include <QPointer>

namespace pt {

namespace {
QPointer<prev_frm>& the_preview() {
    static QPointer<prev_frm> p;
    return p;
}
} // namespace

prev_frm::prev_frm(QWidget* owner, std::shared_ptr<const page_source> source)
    : preview_window(owner, 9900, 7770, 525, 11900, 15000, QColor(128, 128, 128)),
      source_(std::move(source)), owner_(owner) {
    setObjectName(QStringLiteral("prev_frm"));
    setWindowTitle(QStringLiteral("Preview shopping list"));
    // Blocks the main window only: the print setup window, which has no owner, stays usable.
    setWindowModality(Qt::WindowModal);

    auto button = [this](int i, const QString& caption, long left, long top, long w, long h) {
        QPushButton* b = command_button(frame2, caption, i, [this, i] { Command1_Click(i); });
        set_tw_geometry(b, left, top, w, h);
        b->setFocusPolicy(Qt::NoFocus);
        Command1[size_t(i)] = b;
    };
    button(5, QStringLiteral("Print"), 390, 120, 720, 330);
    button(4, QStringLiteral("Close"), 1155, 120, 720, 330);
    static const char* const names[] = {"First page", "Previous page", "Next page", "Last page"};
    const long lefts[] = {2205, 2520, 3270, 3585};
    for (int i = 0; i < 4; ++i) {
        button(i, QString(), lefts[i], 135, 300, 300);
        QPushButton* b = Command1[size_t(i)];
        b->setIcon(page_step_glyph(i));
        b->setToolTip(QString::fromLatin1(names[i]));
        b->setAccessibleName(QString::fromLatin1(names[i]));
    }
    Frame3 = named(new QFrame(frame2), QStringLiteral("Frame3"));
    set_tw_geometry(Frame3, 2835, 120, 420, 315);
    txt_pg = named(new QLineEdit(Frame3), QStringLiteral("txt_pg"));
    set_tw_geometry(txt_pg, -15, 15, 435, 285);
    txt_pg->setAlignment(Qt::AlignCenter);
    txt_pg->setAccessibleName(QStringLiteral("Page"));
    txt_pg->setText(QStringLiteral("1"));
    Form_Resize();
}

prev_frm* prev_frm::open_preview() {
    return the_preview().data();
}

prev_frm* prev_frm::open(QWidget* owner, std::shared_ptr<const page_source> source) {
    prev_frm* p = the_preview();
    if (!p) {
        p = new prev_frm(owner, std::move(source));
        the_preview() = p;
    } else {
        p->source_ = std::move(source);
    }
    p->pg_show(1);
    p->show();
    p->raise();
    p->activateWindow();
    return p;
}

void prev_frm::refresh_open() {
    if (prev_frm* p = the_preview()) p->pg_show(p->pg_cur);
}

void prev_frm::pg_refresh() {
    Command1[0]->setEnabled(pg_cur != 1 && pg_ttl > 1);
    Command1[1]->setEnabled(pg_cur != 1 && pg_ttl > 1);
    Command1[2]->setEnabled(pg_cur != pg_ttl && pg_ttl > 1);
    Command1[3]->setEnabled(pg_cur != pg_ttl && pg_ttl > 1);
}

void prev_frm::pg_show(long n) {
    try {
        pg_ttl = source_->page_count();
        setWindowTitle(QStringLiteral("Preview: ") + source_->title());
    } catch (const app_error& e) {
        show_error(e);
    }
    // A number outside the pages shows the nearest page; the box says which.
    pg_cur = std::clamp(n, 1L, std::max(1L, pg_ttl));
    txt_pg->setText(QString::number(pg_cur));
    Frame1->show_page(source_, pg_ttl > 0 ? int(pg_cur) : 0);
    pg_refresh();
}

void prev_frm::Command1_Click(int index) {
    // Previous and next go from the number in the page box, as the user may have typed one.
    bool ok = false;
    const long typed = txt_pg->text().trimmed().toLong(&ok);
    const long from = ok ? typed : pg_cur;
    switch (index) {
    case 0:
        pg_show(1);
        break;
    case 1:
        pg_show(from - 1);
        break;
    case 2:
        pg_show(from + 1);
        break;
    case 3:
        pg_show(pg_ttl);
        break;
    case 4:
        close();
        break;
    case 5: {
        const std::shared_ptr<const page_source> source = source_;
        close();
        try {
            print_pages(*source, owner_);
        } catch (const app_error& e) {
            show_error(e);
        }
        break;
    }
    default:
        break;
    }
}

// Every close (Close, Print, the close box, Escape) ends here: the main window takes input again,
// its focus back on the control that had it when the preview opened, as after any other window.
void prev_frm::done(int r) {
    QDialog::done(r);
    if (the_preview() == this) the_preview() = nullptr;
    deleteLater();
    if (owner_) owner_->activateWindow();
}

} // namespace pt
