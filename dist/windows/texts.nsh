; The setup's own texts in the program's three languages. The names are the program's own
; (the window's title, the caption of its start-at-logon button).

LangString product ${LANG_ENGLISH} "Duvova feed dog tool"
LangString product ${LANG_SIMPCHINESE} "Duvova喂狗器"
LangString product ${LANG_TRADCHINESE} "Duvova餵狗器"

LangString logon_title ${LANG_ENGLISH} "Start at logon"
LangString logon_title ${LANG_SIMPCHINESE} "开机自动运行"
LangString logon_title ${LANG_TRADCHINESE} "開機運行"

LangString logon_subtitle ${LANG_ENGLISH} "Without the supervisor the watchdog board resets this PC."
LangString logon_subtitle ${LANG_SIMPCHINESE} "没有喂狗程序，看门狗会重启这台电脑。"
LangString logon_subtitle ${LANG_TRADCHINESE} "沒有餵狗程式，看門狗會重啟這台電腦。"

LangString logon_text ${LANG_ENGLISH} "With this box ticked, Windows starts the supervisor at every logon: the value ${RUN_VALUE} under HKEY_LOCAL_MACHINE\${RUN_KEY}, the same that the program's Auto startup button writes into auto_run.reg.$\r$\n$\r$\nWithout it, after a restart the board resets the PC again as long as nobody starts the supervisor."
LangString logon_text ${LANG_SIMPCHINESE} "选中此项，Windows 将在每次登录时启动喂狗程序：即 HKEY_LOCAL_MACHINE\${RUN_KEY} 下的 ${RUN_VALUE}，与程序的“开机自动运行(必须)”按钮写入 auto_run.reg 的相同。$\r$\n$\r$\n不选此项，电脑重启后只要没人启动喂狗程序，看门狗就会再次重启电脑。"
LangString logon_text ${LANG_TRADCHINESE} "選中此項，Windows 將在每次登入時啟動餵狗程式：即 HKEY_LOCAL_MACHINE\${RUN_KEY} 下的 ${RUN_VALUE}，與程式的「開機運行餵狗」按鈕寫入 auto_run.reg 的相同。$\r$\n$\r$\n不選此項，電腦重啟後只要沒人啟動餵狗程式，看門狗就會再次重啟電腦。"

LangString logon_box ${LANG_ENGLISH} "Auto startup (required)"
LangString logon_box ${LANG_SIMPCHINESE} "开机自动运行(必须)"
LangString logon_box ${LANG_TRADCHINESE} "開機運行餵狗(必須)"

LangString finish_title ${LANG_ENGLISH} "The supervisor is running"
LangString finish_title ${LANG_SIMPCHINESE} "喂狗程序已在运行"
LangString finish_title ${LANG_TRADCHINESE} "餵狗程式已在運行"

LangString finish_text ${LANG_ENGLISH} "$(product) ${VERSION} is installed in $INSTDIR and runs in the notification area (the dog). Its settings, schedule and logs are kept in that folder.$\r$\n$\r$\nTo remove it use Apps & features; your settings, schedule and logs stay unless you choose otherwise."
LangString finish_text ${LANG_SIMPCHINESE} "$(product) ${VERSION} 已安装在 $INSTDIR，并在通知区域运行（那只狗）。设置、定时任务和日志都保存在该目录中。$\r$\n$\r$\n可在“应用和功能”中卸载；除非另外选择，设置、定时任务和日志会保留。"
LangString finish_text ${LANG_TRADCHINESE} "$(product) ${VERSION} 已安裝在 $INSTDIR，並在通知區域運行（那隻狗）。設定、定時任務和日誌都保存在該目錄中。$\r$\n$\r$\n可在「應用程式與功能」中解除安裝；除非另外選擇，設定、定時任務和日誌會保留。"

LangString running_close ${LANG_ENGLISH} "The supervisor is running from $INSTDIR.$\r$\nSetup ends it and starts it again when it is done; the board is not fed for a few seconds."
LangString running_close ${LANG_SIMPCHINESE} "喂狗程序正在从 $INSTDIR 运行。$\r$\n安装程序将关闭它，完成后再启动它；其间几秒钟不喂狗。"
LangString running_close ${LANG_TRADCHINESE} "餵狗程式正在從 $INSTDIR 運行。$\r$\n安裝程式將關閉它，完成後再啟動它；其間幾秒鐘不餵狗。"

LangString running_end ${LANG_ENGLISH} "The supervisor is running from $INSTDIR and is ended now. If the watchdog board is switched on, it resets this PC after its reset time."
LangString running_end ${LANG_SIMPCHINESE} "喂狗程序正在从 $INSTDIR 运行，现在将被关闭。如果看门狗处于开启状态，它将在复位时间后重启这台电脑。"
LangString running_end ${LANG_TRADCHINESE} "餵狗程式正在從 $INSTDIR 運行，現在將被關閉。如果看門狗處於開啟狀態，它將在復位時間後重啟這台電腦。"

LangString running_quit_by_hand ${LANG_ENGLISH} "The supervisor in $INSTDIR could not be ended. Quit it (File > Quit) and try again."
LangString running_quit_by_hand ${LANG_SIMPCHINESE} "无法关闭 $INSTDIR 中的喂狗程序。请退出它（File > Quit）后再试。"
LangString running_quit_by_hand ${LANG_TRADCHINESE} "無法關閉 $INSTDIR 中的餵狗程式。請退出它（File > Quit）後再試。"

LangString not_program_files ${LANG_ENGLISH} "The program writes dog.ini, disk.tmp and log\ beside itself, which Windows does not allow under $INSTDIR. Choose another folder, for example ${DEFAULT_FOLDER}."
LangString not_program_files ${LANG_SIMPCHINESE} "程序在自己的目录中写 dog.ini、disk.tmp 和 log\，而 Windows 不允许在 $INSTDIR 中写入。请选择其它目录，例如 ${DEFAULT_FOLDER}。"
LangString not_program_files ${LANG_TRADCHINESE} "程式在自己的目錄中寫 dog.ini、disk.tmp 和 log\，而 Windows 不允許在 $INSTDIR 中寫入。請選擇其它目錄，例如 ${DEFAULT_FOLDER}。"

LangString user_files ${LANG_ENGLISH} "Settings, schedule and logs (dog.ini, task.txt, log\)"
LangString user_files ${LANG_SIMPCHINESE} "设置、定时任务和日志 (dog.ini, task.txt, log\)"
LangString user_files ${LANG_TRADCHINESE} "設定、定時任務和日誌 (dog.ini, task.txt, log\)"

LangString uninstall_warning ${LANG_ENGLISH} "The supervisor is ended and removed. If the watchdog board is still switched on, it resets this PC after its reset time: switch it off in SETUP first, or unplug it."
LangString uninstall_warning ${LANG_SIMPCHINESE} "喂狗程序将被关闭并删除。如果看门狗仍处于开启状态，它将在复位时间后重启这台电脑：请先在“设置”中关闭看门狗，或拔下它。"
LangString uninstall_warning ${LANG_TRADCHINESE} "餵狗程式將被關閉並刪除。如果看門狗仍處於開啟狀態，它將在復位時間後重啟這台電腦：請先在「設置」中關閉看門狗，或拔下它。"
