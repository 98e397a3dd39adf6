/*
 * Puts caption-table rows on a window. Each row's control name is looked up among the window's
 * children, and an empty name means the window itself. The text then goes to the tooltip, the
 * accessible name or the caption. The caption setter chooses the setter by control type and falls
 * back to a text property.
 */
#include "lang/apply_captions.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>
#include <stdexcept>
#include <string>

namespace vudizoda::lang {
namespace {

// The explicit length lets a string_view without a terminating null convert correctly.
QString qt(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

QObject* control_of(QWidget* window, std::string_view name) {
    if (name.empty()) return window;
    QObject* o = window->findChild<QObject*>(qt(name));
    // A row naming no control is a fault in the table, not something to skip quietly.
    if (!o)
        throw std::logic_error("caption table names a missing control: " +
                               window->objectName().toStdString() + "." + std::string(name));
    return o;
}

// A type not listed here gets a text property, which becomes a dynamic property when the type has
// none.
void set_caption(QObject* o, QWidget* window, const QString& text) {
    if (o == window) window->setWindowTitle(text);
    else if (auto* g = qobject_cast<QGroupBox*>(o)) g->setTitle(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(o)) b->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(o)) l->setText(text);
    else if (auto* e = qobject_cast<QLineEdit*>(o)) e->setText(text);
    else if (auto* a = qobject_cast<QAction*>(o)) a->setText(text);
    else if (auto* m = qobject_cast<QMenu*>(o)) m->setTitle(text);
    else o->setProperty("text", text);
}

void set_tooltip(QObject* o, const QString& text) {
    // An object of any other type keeps its tooltip as it was.
    if (auto* w = qobject_cast<QWidget*>(o)) w->setToolTip(text);
    else if (auto* a = qobject_cast<QAction*>(o)) a->setToolTip(text);
    else if (auto* t = qobject_cast<QSystemTrayIcon*>(o)) t->setToolTip(text);
}

void apply_row(QWidget* window, const CaptionRow& row, std::string_view text) {
    QObject* o = control_of(window, row.control);
    if (row.prop == Prop::ToolTip) set_tooltip(o, qt(text));
    else if (row.prop == Prop::AccessibleName) qobject_cast<QWidget*>(o)->setAccessibleName(qt(text));
    else set_caption(o, window, qt(text));
}

}  // namespace

void apply_design(QWidget* window, std::span<const CaptionRow> table) {
    // A row naming a missing control throws at once; the rows before it are already applied.
    for (const CaptionRow& row : table) apply_row(window, row, row.design);
}

void apply_language(QWidget* window, std::span<const CaptionRow> table, std::uint8_t code) {
    // The design texts are never reapplied here, so a window goes back to code 0 only through
    // apply_design.
    if (code < 1 || code > 3) return;
    for (const CaptionRow& row : table)
        if (row.switched()) apply_row(window, row, row.text(code));
}

}  // namespace vudizoda::lang
