/*
 * Shows the about box, with one instance at a time. A static QPointer holds the open box. Because
 * the box deletes itself when closed, the pointer then becomes null and the next call builds and
 * places a new box. The constructor lays out the icon and the two labels, applies the design
 * captions and then the captions for the current language.
 */
#include "dialogs/aboutbox.h"

#include <QLabel>
#include <QPointer>

#include "dialogs/controls.h"
#include "dialogs/dog_icon.h"
#include "dialogs/window_rules.h"
#include "lang/apply_captions.h"

namespace vudizoda {

aboutbox* aboutbox::show_instance(DialogHost& host, QWidget* parent) {
    // QPointer becomes null by itself when the box is deleted on close, which is what lets a new
    // box be built.
    static QPointer<aboutbox> open;
    if (!open) {
        open = new aboutbox(host, parent);
        // A new box is placed on screen only once; a box that is already open is just raised and
        // focused where it is.
        place_on_screen(open);
    }
    open->show();
    open->raise();
    open->activateWindow();
    return open;
}

aboutbox::aboutbox(DialogHost& host, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_host(host) {
    setObjectName(QStringLiteral("aboutbox"));
    make_dialog_window(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(dialog_font());
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setGeometry(16, 20, 32, 32);
    picture->setPixmap(make_dog_icon().pixmap(32, 32));
    auto* name = new QLabel(this);
    name->setObjectName(QStringLiteral("Label1"));
    name->setGeometry(64, 18, 240, 22);
    auto* maker = new QLabel(this);
    maker->setObjectName(QStringLiteral("Label2"));
    maker->setGeometry(64, 44, 240, 22);
    setFixedSize(320, 84);
    lang::apply_design(this, lang::aboutbox_captions());
    set_language();  // the load step
}

void aboutbox::set_language() {
    // The code is read from the host each time, so the box shows the language in effect when it
    // was built.
    lang::apply_language(this, lang::aboutbox_captions(), m_host.language_code());
    // The date and maker line is empty in every language: hidden, a screen reader does not
    // stop at an empty label with no name.
    auto* maker = findChild<QLabel*>(QStringLiteral("Label2"));
    maker->setVisible(!maker->text().isEmpty());
}

}  // namespace vudizoda
