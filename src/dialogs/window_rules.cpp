#include "dialogs/window_rules.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace vudizoda {
namespace {

class EnterPresses final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || !button->isEnabled()) return false;  // key events go to the focus
        // Held down, Enter presses once, as Space does.
        if (!key->isAutoRepeat()) button->click();
        return true;
    }
};

// Moves [start, start + length) into [low, high): the start shows first where it cannot all fit.
int clamped(int start, int length, int low, int high) {
    return std::max(low, std::min(start, high - length));
}

// Moves a window whose frame would be at outer so that the frame lies in the area, the top
// left first where it cannot all fit. A window of its own that fits stays where the window
// manager put it.
void move_into(QWidget* window, QRect outer, const QRect& area) {
    outer.moveTo(clamped(outer.left(), outer.width(), area.left(), area.right() + 1),
                 clamped(outer.top(), outer.height(), area.top(), area.bottom() + 1));
    if (outer.topLeft() != window->frameGeometry().topLeft()) window->move(outer.topLeft());
}

// Once a window manager has framed the window its frame is known: where it sticks out of the
// screen (a manager that put the window, not its frame, where it was asked to), the window is
// moved in. Once.
class FramedOnScreen final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWidget*>(watched);
        if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
            window->isVisible() && window->frameGeometry() != window->geometry()) {
            window->removeEventFilter(this);
            deleteLater();
            move_into(window, window->frameGeometry(), available_area(window));
        }
        return false;
    }
};

}  // namespace

void enter_presses_focused_button(QCoreApplication& app) {
    const QString name = QStringLiteral("enter_presses_focused_button");
    if (app.findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;  // once
    auto* filter = new EnterPresses(&app);
    filter->setObjectName(name);
    app.installEventFilter(filter);
}

QRect available_area(const QWidget* window) {
    const QWidget* anchor = window->parentWidget() ? window->parentWidget()->window() : window;
    const QScreen* screen = anchor->screen();
    return screen ? screen->availableGeometry() : QRect();
}

QMargins frame_margins(const QWidget* window) {
    const auto margins_of = [](const QWidget* w) {
        const QRect frame = w->frameGeometry(), inner = w->geometry();
        return QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                        frame.right() - inner.right(), frame.bottom() - inner.bottom());
    };
    const QMargins own = margins_of(window);
    if (!own.isNull() || !window->parentWidget()) return own;
    return margins_of(window->parentWidget()->window());
}

QSize fitted_size(const QWidget* window, QSize design) {
    const QRect area = available_area(window);
    if (area.isEmpty()) return design;
    const QSize room = area.size().shrunkBy(frame_margins(window));
    // Cut one way, the window scrolls that way, and the scroll bar takes room the other way.
    const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
    QSize size = design;
    if (design.width() > room.width()) size.rheight() += bar;
    if (design.height() > room.height()) size.rwidth() += bar;
    return size.boundedTo(room);
}

void place_on_screen(QWidget* window) {
    const QRect area = available_area(window);
    if (area.isEmpty()) return;
    QRect outer(window->frameGeometry().topLeft(), window->size().grownBy(frame_margins(window)));
    if (const QWidget* parent = window->parentWidget()) {
        outer.moveCenter(parent->window()->frameGeometry().center());
        // Until a window manager frames it, the frame is a guess: looked at again then.
        if (!window->isVisible() || window->frameGeometry() == window->geometry())
            window->installEventFilter(new FramedOnScreen(window));
    }
    move_into(window, outer, area);
}

}  // namespace vudizoda
