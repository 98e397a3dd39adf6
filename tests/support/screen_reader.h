#pragma once

// What a screen reader meets and does.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QWidget>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace vudizoda::testing {

// An option or a check box: a screen reader runs the control's accessible action, which for a
// checkable button is "Toggle" and emits no click.
inline void toggle_as_screen_reader(QWidget* control) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control);
    ASSERT_TRUE(a && a->actionInterface()) << control->objectName().toStdString();
    const QString toggle = QAccessibleActionInterface::toggleAction();
    ASSERT_TRUE(a->actionInterface()->actionNames().contains(toggle))
        << control->objectName().toStdString();
    a->actionInterface()->doAction(toggle);
}

// Controls of the roles a person works or reads, shown and without a name. Qt names a combo box
// by its value where AT-SPI is spoken: there a label linked to it names it.
inline std::vector<std::string> unnamed_controls(QWidget* window) {
    static const std::set<QAccessible::Role> kNamed = {
        QAccessible::PushButton, QAccessible::CheckBox,  QAccessible::RadioButton,
        QAccessible::EditableText, QAccessible::List,   QAccessible::Table,
        QAccessible::ComboBox,   QAccessible::ScrollBar, QAccessible::Graphic,
        QAccessible::SpinBox,    QAccessible::Slider,
    };
    std::vector<std::string> unnamed;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* child = node->child(i);
            if (!child || child->state().invisible) continue;
            const QString name = child->text(QAccessible::Name).trimmed();
            const bool by_value = child->role() == QAccessible::ComboBox &&
                                  name == child->text(QAccessible::Value).trimmed() &&
                                  child->relations(QAccessible::Label).isEmpty();
            if (kNamed.count(child->role()) && (name.isEmpty() || by_value))
                unnamed.push_back(
                    (child->object() ? child->object()->objectName() : QStringLiteral("?"))
                        .toStdString() +
                    " (role " + std::to_string(int(child->role())) + " in " +
                    (node->object() ? node->object()->objectName() : QStringLiteral("?"))
                        .toStdString() +
                    ")");
            if (child->role() != QAccessible::Table) walk(child);  // cells are named by headers
        }
    };
    walk(QAccessible::queryAccessibleInterface(window));
    return unnamed;
}

}  // namespace vudizoda::testing
