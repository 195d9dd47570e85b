#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

namespace scanwright {

// How a control placed at a fixed rectangle follows its container as the container grows: each edge
// moves by the given share of the width (left, right) or height (top, bottom) the container has over
// the size the controls were placed for.
struct Give {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

inline constexpr Give MoveRight{1, 0, 1, 0};
inline constexpr Give MoveDown{0, 1, 0, 1};
inline constexpr Give MoveRightAndDown{1, 1, 1, 1};
inline constexpr Give Deepen{0, 0, 0, 1};
inline constexpr Give Widen{0, 0, 1, 0};
inline constexpr Give Fill{0, 0, 1, 1};

// The rules of one container. The controls keep the places they were given while the container
// is no larger than its design size; as it grows, each control with a rule moves or grows by its
// shares of the gain, and the others stay where they are.
class StretchRules : public QObject {
public:
    // The container is not let shrink below the design size.
    StretchRules(QWidget* container, QSize design);

    // The extent of the controls in the container, with a small margin to its edges: the design size
    // of a container that is only laid out later.
    static QSize extentOf(const QWidget* container);

    QSize designSize() const { return design; }

    // The control's place now is its place at the design size; the rule takes effect as the
    // container is resized.
    void give(QWidget* control, Give give);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();

    struct Rule {
        QPointer<QWidget> control;
        QRect place;
        Give give;
    };
    QWidget* container;
    QSize design;
    std::vector<Rule> rules;
};

} // namespace scanwright
