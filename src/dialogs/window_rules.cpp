#include "dialogs/window_rules.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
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
    const QMargins frame = frame_margins(window);
    return design.boundedTo(area.size().shrunkBy(frame));
}

void place_on_screen(QWidget* window) {
    const QRect area = available_area(window);
    if (area.isEmpty()) return;
    QRect outer(window->frameGeometry().topLeft(), window->size().grownBy(frame_margins(window)));
    if (const QWidget* parent = window->parentWidget())
        outer.moveCenter(parent->window()->frameGeometry().center());
    outer.moveTo(clamped(outer.left(), outer.width(), area.left(), area.right() + 1),
                 clamped(outer.top(), outer.height(), area.top(), area.bottom() + 1));
    // A window of its own that fits stays where the window manager put it.
    if (outer.topLeft() != window->frameGeometry().topLeft()) window->move(outer.topLeft());
}

}  // namespace vudizoda
