#pragma once
#include <QPixmap>
#include <QSize>

namespace pt {

// The product's own pictures for the splash and about windows, drawn at a logical size for a
// device pixel ratio so that they stay sharp on high-density screens.

// A banner: a basket of produce with a leaf, the name "Pantrova" and a tag line.
QPixmap banner_art(QSize size, qreal dpr);
// A small shopping list with tick boxes.
QPixmap list_art(QSize size, qreal dpr);
// A small recipe card with a bowl.
QPixmap recipe_art(QSize size, qreal dpr);

} // namespace pt
