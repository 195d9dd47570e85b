#pragma once

#include <QLineEdit>

namespace scanwright {

// A text the program writes and the user only reads: the radio's display lines, the bank
// indicators, the status panels. It stays a QLineEdit so that screen readers get its text
// through the accessible text interface, but it paints itself like a printed readout: no
// frame or margins (the bank indicators are only 9 pixels wide), never takes the focus and
// lets clicks fall through to what lies beneath. Its background fills it whole, so a change of
// its text repaints the field alone and not the faceplate or the bar under it.
class DisplayField : public QLineEdit {
    Q_OBJECT
public:
    // None: printed straight on its background; Sunken: a status panel's inset bevel; Box: the
    // plain border of a text box.
    enum class Edge { None, Sunken, Box };

    explicit DisplayField(const QString& accessibleName, QWidget* parent = nullptr);

    void setEdge(Edge edge);
    Edge edge() const { return edge_; }

    // The colour behind the text (the orange of the display, a status colour, ...).
    void setBackground(const QColor& colour);
    QColor background() const;

    void setForeground(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Edge edge_ = Edge::None;
};

} // namespace scanwright
