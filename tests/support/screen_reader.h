#pragma once

// What a screen reader does to an option or a check box: it runs the control's accessible
// action, which for a checkable button is "Toggle" and emits no click.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QWidget>

namespace vudizoda::testing {

inline void toggle_as_screen_reader(QWidget* control) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control);
    ASSERT_TRUE(a && a->actionInterface()) << control->objectName().toStdString();
    const QString toggle = QAccessibleActionInterface::toggleAction();
    ASSERT_TRUE(a->actionInterface()->actionNames().contains(toggle))
        << control->objectName().toStdString();
    a->actionInterface()->doAction(toggle);
}

}  // namespace vudizoda::testing
