// The message box takes text pieces from everywhere (process names, addresses, log lines).
// Appending them one by one must give the text and the view that setting them at once gives,
// whatever the pieces hold and wherever a CR LF is split between two of them; a box that is
// not seen holds its view back, and brought up to date at any point, or shown at the end, it
// shows the same view.

#include <fuzzer/FuzzedDataProvider.h>

#include <QApplication>
#include <QTextDocument>

#include "app/message_box_text.h"
#include "fuzz_support.h"

using namespace vudizoda;
using fuzz::require;

namespace {

MessageBoxText* appended = nullptr;
MessageBoxText* whole = nullptr;
// The late box sits in a shown window, as the program's box does; a top-level box of its own
// would cost every run a platform window, and Qt keeps a little of each one. One box serves
// every run, hidden and emptied first, as the program keeps one box for its whole run.
QWidget* window = nullptr;
MessageBoxText* late = nullptr;

}  // namespace

// fontconfig fills its caches the first time a script is laid out and keeps them to the end.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);
    appended = new MessageBoxText;
    whole = new MessageBoxText;
    appended->show();  // a shown box writes its view piece by piece
    whole->show();
    window = new QWidget;
    window->show();
    late = new MessageBoxText(window);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    appended->set_text(QString());
    late->hide();
    late->set_text(QString());
    late->QPlainTextEdit::clear();  // as new: an empty view with the empty text pending
    bool late_caught_up = false;
    QString all;
    while (provider.remaining_bytes() > 0) {
        const std::string piece = provider.ConsumeRandomLengthString(64);
        const QString text = QString::fromUtf8(piece.data(), static_cast<qsizetype>(piece.size()));
        appended->append(text);
        late->append(text);
        all += text;
        if (provider.ConsumeBool()) {
            late->show_pending();
            late_caught_up = true;
        }
    }
    whole->set_text(all);
    require(appended->text() == all, "the text is every piece in order");
    require(appended->document()->toRawText() == whole->document()->toRawText(),
            "the view of the pieces is the view of the whole");
    require(late_caught_up || late->document()->isEmpty(),
            "a box nobody has seen lays nothing out");
    late->show();
    require(late->document()->toRawText() == whole->document()->toRawText(),
            "a box shown late shows what a box shown all along does");
    // The program's event loop handles what the boxes post (update requests, scroll bar ranges);
    // here no loop runs, and left alone they pile up, a few KiB every run.
    QCoreApplication::sendPostedEvents();
    return 0;
}
