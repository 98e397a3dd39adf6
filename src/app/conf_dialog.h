#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

#include "dialogs/dialog_host.h"
#include "supervisor/settings_file.h"

class QLineEdit;

namespace vudizoda {

// The settings of vudizoda.conf that dog.ini has no record for, one text box each. Save checks
// every value first and writes nothing while one is refused; a save keeps the file's comments
// and the keys this version does not know. Modeless; gone once closed.
class ConfDialog final : public QWidget {
public:
    // taken runs after a save reached the disk; in_use gives dog.ini's settings the window
    // runs on, against which a command limit must leave the board its reset time.
    ConfDialog(DialogHost& host, std::string conf_path, std::function<void()> taken,
               std::function<Settings()> in_use, QWidget* parent = nullptr);

    // Codes 1..3; others keep the design texts.
    void set_language(std::uint8_t code);
    // Puts the file's values (defaults where absent) in the boxes.
    void load();
    // True when the values reached the file.
    bool save();

private:
    std::string text(const char* id) const;

    DialogHost& m_host;
    std::string m_path;
    std::function<void()> m_taken;
    std::function<Settings()> m_in_use;
};

}  // namespace vudizoda
