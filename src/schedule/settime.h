#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "base/clock.h"
#include "schedule_core/schedule_editor.h"

class QComboBox;
class QPushButton;
class QTableWidget;
class QTimeEdit;

namespace vudizoda {

// The schedule editor: its grid shows the editor's table, the buttons change it, "保存"
// writes task.txt and closes. Anything else that closes it leaves the file alone.
class settime final : public QDialog {
public:
    settime(const Clock& clock, std::string task_path, QWidget* parent = nullptr);

    // Where a task.txt that cannot be read or saved is told (a box).
    void on_problem(std::function<void(const std::string&)> shown) { m_problem = std::move(shown); }

    void Form_Load();
    void Command1_Click();  // 加载
    void Command6_Click();  // 清空
    void Command7_Click();  // 删除
    void Command5_Click();  // 加入
    void Command2_Click();  // 2分钟后开机
    void Command3_Click();  // 1分钟后强关
    void Command4_Click();  // 1分钟重启
    void Command9_Click();  // 保存

private:
    void build_controls();
    void show_editor();
    void cell_chosen(int row, int column);

    const Clock& m_clock;
    std::string m_task_path;
    ScheduleEditor m_editor;
    bool m_showing = false;
    std::function<void(const std::string&)> m_problem;

    QTimeEdit* DTPicker1 = nullptr;
    QComboBox* Combo3 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command5 = nullptr;
    QTableWidget* MSHFlexGrid1 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command9 = nullptr;
};

}  // namespace vudizoda
