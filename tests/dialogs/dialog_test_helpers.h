#pragma once

#include <gtest/gtest.h>

#include <QWidget>

namespace vudizoda::testing {

// A dialog's control by its object name; fails the test when there is none.
template <typename T>
T* child(const QWidget* window, const char* name) {
    T* w = window->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << "no control " << name;
    return w;
}

inline std::string text_of(const QString& s) { return s.toStdString(); }

}  // namespace vudizoda::testing
