// Draws every picture at four times its size (and beside it at its own size) into one contact
// sheet, and one sheet per group in /tmp, for judging the artwork by eye:
// pt_contact_sheet [out.png]
#include "app/startup.h"
#include "platform/pictures.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <vector>

using namespace pt;

int main(int argc, char** argv) {
    // With no DISPLAY set, the tool switches to the offscreen platform so it runs headless; this
    // has to happen before QApplication is built, because that is when the platform is chosen.
    if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pt::prepare_platform();

    using entry = std::pair<QString, QPixmap>;
    std::vector<std::pair<QString, std::vector<entry>>> groups;
    // Collects an entry for each id in each inclusive range, in the order given, skipping ids with
    // no bitmap; an id listed in two ranges is drawn twice.
    auto ids = [](std::initializer_list<std::pair<int, int>> ranges) {
        std::vector<entry> out;
        for (auto [a, b] : ranges)
            for (int id = a; id <= b; ++id)
                if (has_bitmap(id)) out.emplace_back(QString::number(id), bitmap(id));
        return out;
    };
    groups.push_back({"boxes", ids({{113, 133}, {121, 121}, {142, 143}, {166, 169}})});
    groups.push_back({"lights", ids({{171, 186}, {142, 142}, {145, 146}, {170, 170}})});
    groups.push_back({"buttons", ids({{101, 112}, {188, 189}, {147, 164}})});
    auto status = ids({{134, 137}, {144, 144}});
    for (int i = 1; i <= 9; ++i)
        status.emplace_back("tree " + QString::number(i), stock_tree_picture(i));
    groups.push_back({"status", status});
    std::vector<entry> lists;
    for (int i = 1; i <= 18; ++i)
        lists.emplace_back("tool " + QString::number(i), toolbar_picture(i));
    for (int i : {1, 2, 3, 4, 13, 14, 15})
        lists.emplace_back("tab " + QString::number(i), tab_picture(i));
    for (int id : {101, 102})
        lists.emplace_back("cursor " + QString::number(id), resource_cursor(id).pixmap());
    for (int s : {16, 32, 48})
        lists.emplace_back("icon " + QString::number(s), app_icon().pixmap(s, s));
    groups.push_back({"lists", lists});
    groups.push_back({"sketches", ids({{138, 141}})});

    // Lays entries out in rows on a sheet 1200 pixels wide in a first pass, then paints them in a
    // second pass.
    auto sheet_of = [](const std::vector<entry>& entries) {
        const int width = 1200, gap = 10, label = 14;
        std::vector<QRect> cells;
        int x = gap, y = gap, row_h = 0;
        for (const auto& [name, pm] : entries) {
            // Pictures wider than 100 pixels stay at scale 1 and the rest at 4; e.g. a 16x16
            // picture gets a cell 16*4+10+16 = 90 wide and 64+14 = 78 high.
            const int scale = pm.width() > 100 ? 1 : 4;
            const QSize cell(pm.width() * scale + gap + pm.width(), pm.height() * scale + label);
            // Wraps when the cell would pass the sheet's right edge; the next row starts one gap
            // below the tallest cell of the row just ended.
            if (x + cell.width() > width) {
                x = gap;
                y += row_h + gap;
                row_h = 0;
            }
            cells.emplace_back(QPoint(x, y), cell);
            x += cell.width() + 2 * gap;
            row_h = std::max(row_h, cell.height());
        }
        // The height is known only after the layout pass: the last row's top plus its tallest cell
        // plus a gap.
        QImage img(width, y + row_h + gap, QImage::Format_RGB32);
        img.fill(QColor(250, 250, 250));
        QPainter p(&img);
        for (size_t i = 0; i < entries.size(); ++i) {
            const QPixmap& pm = entries[i].second;
            const int scale = pm.width() > 100 ? 1 : 4;
            const QRect big(cells[i].topLeft(), pm.size() * scale);
            // Filling a rectangle one pixel larger in grey first leaves a one-pixel border around
            // the white area.
            p.fillRect(big.adjusted(-1, -1, 1, 1), QColor(200, 200, 200));
            p.fillRect(big, Qt::white);
            // Fast transformation copies pixels without smoothing, so the enlarged copy shows each
            // pixel as a sharp block.
            p.drawPixmap(big, pm.scaled(big.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
            p.drawPixmap(big.right() + gap, big.top(), pm);
            p.setPen(Qt::black);
            p.drawText(QPoint(big.left(), big.bottom() + label - 2), entries[i].first);
        }
        return img;
    };
    std::vector<entry> all;
    // Each group is saved as its own sheet under /tmp, and its entries are added to the combined
    // sheet.
    for (const auto& [name, entries] : groups) {
        sheet_of(entries).save(QStringLiteral("/tmp/pictures_") + name + QStringLiteral(".png"));
        all.insert(all.end(), entries.begin(), entries.end());
    }
    const QString out =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/pictures.png");
    // Only the combined sheet's save decides the exit status.
    return sheet_of(all).save(out) ? 0 : 1;
}
