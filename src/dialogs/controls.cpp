/*
 * Provides the dialogs' shared font and the setup that makes a plain widget window act as a
 * dialog. make_dialog_window installs the accessibility factory only once per process. On every
 * call it tags the window with a property and installs an Escape filter owned by the window.
 * dialog_interface answers only for windows carrying that property.
 */
#include "dialogs/controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QStringList>
#include <QVariant>
#include <QWidget>

namespace vudizoda {

QFont dialog_font() {
    QFont f(QStringLiteral("宋体"));
    const char* families[] = {"宋体",
                              "SimSun",
                              "NSimSun",
                              "AR PL UMing CN",
                              "Noto Serif CJK SC",
                              "WenQuanYi Micro Hei",
                              "Microsoft YaHei"};
    QStringList list;
    // The order of the list is the order of fallback when a family is missing.
    for (const char* name : families) list << QString::fromUtf8(name);
    f.setFamilies(list);
    f.setPointSize(9);
    return f;
}

namespace {

constexpr const char* kDialogProperty = "vudizoda_dialog_window";

// Asked for every object's accessible interface; answers only for our dialog windows.
QAccessibleInterface* dialog_interface(const QString& class_name, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    // Requiring the asked class name to be the object's own class means the factory answers once,
    // at the most derived class. Returning null lets Qt use its usual interface.
    if (!widget || !widget->isWindow() || !widget->property(kDialogProperty).toBool() ||
        class_name != QLatin1String(object->metaObject()->className()))
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Dialog);
}

// Escape that no control of the window took closes it, as in any dialog.
class EscapeCloses final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
            static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
            // Returning true consumes the key, so nothing else sees this Escape.
            static_cast<QWidget*>(watched)->close();
            return true;
        }
        return false;
    }
};

}  // namespace

void make_dialog_window(QWidget* window) {
    // The static initialiser runs once, so the factory is installed a single time however many
    // windows are made.
    static const bool installed = [] {
        QAccessible::installFactory(dialog_interface);
        return true;
    }();
    (void)installed;
    window->setProperty(kDialogProperty, true);
    window->installEventFilter(new EscapeCloses(window));
}

}  // namespace vudizoda
