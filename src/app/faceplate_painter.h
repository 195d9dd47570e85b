#pragma once

#include <QRectF>

class QPainter;

namespace scanwright {

// Paints everything printed or moulded on the radio's faceplate, in faceplate coordinates
// (faceplate::panelSize): the body, the maker's and model's names, the speaker grille, the two
// knobs, the display window and the line boxes with the small print around the keys. The keys
// and the display's texts are widgets of their own on top of it.
void paintFaceplate(QPainter& painter);

// A small picture of the whole radio, keys and a sample readout included, fitted into target
// with the faceplate's proportions: the connect prompt and the "Files" window show it.
void paintRadioPicture(QPainter& painter, const QRectF& target);

} // namespace scanwright
