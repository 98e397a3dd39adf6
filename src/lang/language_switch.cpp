/*
 * Rewrites captions for a language code by passing each window's table to apply_language, dropping
 * codes outside 1..3 before any widget is touched.
 */
#include "lang/language_switch.h"

#include <QWidget>

#include "lang/apply_captions.h"
#include "lang/caption_table.h"

namespace vudizoda::lang {

void switch_captions(QWidget* main_window, QWidget* setup_dialog, std::uint8_t code) {
    if (code < 1 || code > 3) return;
    apply_language(main_window, formdog_captions(), code);
    // A null dialog is simply skipped.
    if (setup_dialog) switch_setup_captions(setup_dialog, code);
}

void switch_setup_captions(QWidget* setup_dialog, std::uint8_t code) {
    if (code < 1 || code > 3) return;
    // Its font goes to 8 points before the caption, in every language.
    if (auto* command5 = setup_dialog->findChild<QWidget*>(QStringLiteral("Command5"))) {
        // Changes only the size of a copy of the current font, keeping its family and style.
        QFont font = command5->font();
        font.setPointSize(8);
        command5->setFont(font);
    }
    apply_language(setup_dialog, form1_captions(), code);
}

}  // namespace vudizoda::lang
