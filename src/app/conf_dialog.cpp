/*
 * Builds a modeless dialog with one labelled text box per key in kKeys, filled from the conf file
 * by load. set_language recaptions the labels and names each box for a screen reader after its
 * label. save rereads the file and checks every trimmed value with its key's refusal rule. When
 * all of them pass, it also checks the command timeout against the settings in use. It writes only
 * when nothing is refused and then runs the taken callback.
 */
#include "app/conf_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "base/files.h"
#include "dialogs/controls.h"
#include "dialogs/window_rules.h"
#include "lang/apply_captions.h"
#include "supervisor/cycle_time.h"
#include "supervisor/settings_conf.h"

namespace vudizoda {
namespace {

// The keys the dialog edits, in the order it shows them.
constexpr const char* kKeys[] = {
    "log_keep_days", "failures_before_reset", "reset_budget_per_day", "servers",
    "check_command", "check_timeout",         "repair_command",
};

// The label's object name for a key, e.g. "servers" gives "Label_servers"; set_language and save
// find labels by it, while each box is named by the key itself.
QString label_name(const char* key) { return QStringLiteral("Label_") + QLatin1String(key); }

}  // namespace

ConfDialog::ConfDialog(DialogHost& host, std::string conf_path, std::function<void()> taken,
                       std::function<Settings()> in_use, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint),
      m_host(host),
      m_path(std::move(conf_path)),
      m_taken(std::move(taken)),
      m_in_use(std::move(in_use)) {
    setObjectName(QStringLiteral("ConfDialog"));
    make_dialog_window(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(dialog_font());

    // The boxes scroll where the screen is too small for them; the buttons stay in sight.
    auto* fields = new QWidget;
    fields->setObjectName(QStringLiteral("fields"));
    auto* grid = new QGridLayout(fields);
    auto* file = new QLabel(QString::fromStdString(m_path), fields);
    file->setObjectName(QStringLiteral("LabelFile"));
    file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(file, 0, 0, 1, 2);
    // Row 0 holds the file's path across both columns, so the keys start at row 1.
    int row = 1;
    for (const char* key : kKeys) {
        auto* label = new QLabel(fields);
        label->setObjectName(label_name(key));
        auto* edit = new QLineEdit(fields);
        edit->setObjectName(QLatin1String(key));
        edit->setMinimumWidth(220);
        // A key that find_conf_key does not know gets no tooltip.
        if (const ConfKey* k = find_conf_key(key)) edit->setToolTip(QString::fromUtf8(k->meaning));
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    }
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Not a stop of its own for Tab: the dialog opens with its first box in focus.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(fields);

    auto* save_button = new QPushButton(this);
    save_button->setObjectName(QStringLiteral("Command1"));
    auto* close_button = new QPushButton(this);
    close_button->setObjectName(QStringLiteral("Command2"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save_button);
    buttons->addWidget(close_button);
    auto* whole = new QVBoxLayout(this);
    whole->addWidget(scroll);
    whole->addLayout(buttons);

    connect(save_button, &QPushButton::clicked, this, [this] { save(); });
    connect(close_button, &QPushButton::clicked, this, &QWidget::close);

    // Captions come before load and before the size is worked out, since the labels' widths depend
    // on their text.
    lang::apply_design(this, lang::conf_dialog_captions());
    set_language(m_host.language_code());
    load();
    // Scroll bars are controls of their own to a screen reader.
    for (QWidget* bar : {scroll->verticalScrollBar(), scroll->horizontalScrollBar()})
        bar->setAccessibleName(windowTitle());
    fields->adjustSize();
    // The larger of the dialog's own hint and the fields' hint grown by a fixed margin, then
    // handed to fitted_size.
    resize(fitted_size(this, sizeHint().expandedTo(fields->sizeHint() + QSize(40, 60))));
}

void ConfDialog::set_language(std::uint8_t code) {
    lang::apply_language(this, lang::conf_dialog_captions(), code);
    // A box is called by its label, without the label's colon.
    for (const char* key : kKeys) {
        QString name = findChild<QLabel*>(label_name(key))->text();
        while (name.endsWith(QLatin1Char(':')) || name.endsWith(QChar(0xFF1A))) name.chop(1);
        // Relies on the constructor having made a label and a box for every key.
        findChild<QLineEdit*>(QLatin1String(key))->setAccessibleName(name);
    }
}

void ConfDialog::load() {
    const ConfFile conf = read_conf_file(m_path);
    for (const char* key : kKeys)
        findChild<QLineEdit*>(QLatin1String(key))->setText(QString::fromStdString(conf.value(key)));
}

// Looks the id up in conf_dialog_texts for the current language; an id with no row comes back as
// itself, e.g. "refused".
std::string ConfDialog::text(const char* id) const {
    for (const lang::CaptionRow& row : lang::conf_dialog_texts())
        if (row.control == id) return std::string(row.text(m_host.language_code()));
    return id;
}

bool ConfDialog::save() {
    // Read afresh: what changed in the file since the dialog opened is kept too.
    ConfFile conf = read_conf_file(m_path);
    // One line per refused key; first_refused also serves as the flag that anything was refused.
    std::string refused;
    QLineEdit* first_refused = nullptr;
    for (const char* key : kKeys) {
        auto* edit = findChild<QLineEdit*>(QLatin1String(key));
        // Trimmed before both the check and the write, so "  7 " is stored as "7".
        const std::string value = edit->text().trimmed().toStdString();
        // The loop goes on after a refusal, so the message lists every refused key, not only the
        // first.
        if (const auto why = find_conf_key(key)->refusal(value)) {
            refused += '\n';
            refused += findChild<QLabel*>(label_name(key))->text().toStdString();
            refused += std::string(" ") + key + " = " + value + ": " + *why;
            if (!first_refused) first_refused = edit;
            continue;
        }
        // An unchanged value leaves its line, or its absence, as it was.
        if (value != conf.value(key)) conf.set(key, value);
    }
    if (!first_refused) {
        const Settings settings = m_in_use ? m_in_use() : Settings{};
        // Compares the timeout as edited (the unsaved conf) with dog.ini's settings from m_in_use,
        // or with default Settings when no callback was given.
        if (const auto why = command_timeout_refusal(settings, guard_settings(conf))) {
            refused += '\n';
            refused += findChild<QLabel*>(label_name("check_timeout"))->text().toStdString();
            refused += " " + *why;
            first_refused = findChild<QLineEdit*>(QStringLiteral("check_timeout"));
        }
    }
    const std::string title = windowTitle().toStdString();
    if (first_refused) {
        // Nothing is written; the first refused box gets focus with its text selected for
        // retyping.
        m_host.messages().show(text("refused") + refused, title);
        first_refused->setFocus();
        first_refused->selectAll();
        return false;
    }
    try {
        write_conf_file(m_path, conf);
    } catch (const FileError& e) {
        m_host.messages().show(text("not_saved") + "\n" + e.what(), title);
        return false;
    }
    // Runs only after the file reached the disk.
    if (m_taken) m_taken();
    return true;
}

}  // namespace vudizoda
