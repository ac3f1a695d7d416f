<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name></name>
    <message id="devcon_available_devices">
        <source>Available devices:</source>
        <translation>Доступные устройства:</translation>
    </message>
    <message id="devcon_btn_connect">
        <source>Connect</source>
        <translation> Подключиться</translation>
    </message>
    <message id="devcon_btn_disconnect">
        <source>Disconnect from the current device</source>
        <translation> Отключиться от текущего устройства</translation>
    </message>
    <message id="devcon_btn_refresh">
        <source>Refresh</source>
        <translation> Обновить список</translation>
    </message>
    <message id="devcon_cur_ver_title">
        <source>Current
version:</source>
        <translation>Текущая
версия:</translation>
    </message>
    <message id="devcon_err_ip_empty">
        <source>IP address is empty</source>
        <translation>IP адрес пуст</translation>
    </message>
    <message id="devcon_err_port_invalid">
        <source>Invalid port number</source>
        <translation>Неверный номер порта</translation>
    </message>
    <message id="devcon_group_tcp_connection">
        <source>TCP Connection</source>
        <translation>TCP соединение</translation>
    </message>
    <message id="devcon_label_ip">
        <source>IP Address:</source>
        <translation>IP адрес:</translation>
    </message>
    <message id="devcon_label_port">
        <source>Port:</source>
        <translation>Порт:</translation>
    </message>
    <message id="devcon_label_status">
        <source>Status:</source>
        <translation>Статус:</translation>
    </message>
    <message id="devcon_module_title">
        <source>Module:</source>
        <translation>Модуль:</translation>
    </message>
    <message id="devcon_placeholder_ip">
        <source>192.168.1.10</source>
        <translation>192.168.1.10</translation>
    </message>
    <message id="devcon_state_title">
        <source>State:</source>
        <translation>Состояние:</translation>
    </message>
    <message id="devcon_status_connected">
        <source>Connected</source>
        <translation>Подключено</translation>
    </message>
    <message id="devcon_status_connected_to">
        <source>Connected to %1</source>
        <translation>Подключено к %1</translation>
    </message>
    <message id="devcon_status_connecting">
        <source>Connecting...</source>
        <translation>Подключение...</translation>
    </message>
    <message id="devcon_status_lost">
        <source>Lost connection</source>
        <translation>Соединение потеряно</translation>
    </message>
    <message id="devcon_status_not_connected">
        <source>Not connected</source>
        <translation>Не подключено</translation>
    </message>
    <message id="devcon_tab_serial">
        <source>Serial</source>
        <translation>Последовательный порт</translation>
    </message>
    <message id="devcon_tab_tcp">
        <source>TCP/IP</source>
        <translation>TCP/IP</translation>
    </message>
    <message id="devcon_window_title">
        <source>Select device..</source>
        <translation>Выберите устройство..</translation>
    </message>
    <message id="wb_appupdater_app_installer_mismatch">
        <source>the downloaded app installer did not match the expected file, so it was not started.
Please, try again later or contact tech. support</source>
        <translation>загруженный установщик приложения не совпал с ожидаемым файлом, поэтому он не был запущен.
Пожалуйста, попробуйте еще раз позже или обратитесь в тех. поддержку</translation>
    </message>
    <message id="wb_appupdater_cant_save_app_installer">
        <source>the app installer cannot be saved to: %1
Please, check the free disk space and try again</source>
        <translation>не удалось сохранить установщик приложения в: %1
Пожалуйста, проверьте свободное место на диске и попробуйте еще раз</translation>
    </message>
    <message id="wb_appupdater_cant_start_app_installer">
        <source>could not start the app installer: %1
The application keeps running; the upgrade will be offered again at the next start.</source>
        <translation>не удалось запустить установщик приложения: %1
Приложение продолжит работу; обновление будет предложено снова при следующем запуске.</translation>
    </message>
    <message id="wb_appupdater_dl_app_installer_text">
        <source>Downloading app installer..</source>
        <translation>Загрузка установщика приложения..</translation>
    </message>
    <message id="wb_appupdater_exec_app_installer_text">
        <source>The application will be closed automatically.
Please, wait.</source>
        <translation>Приложение будет закрыто автоматически.
Пожалуйста, подождите.</translation>
    </message>
    <message id="wb_appupdater_exec_app_installer_title">
        <source>Executing app installer</source>
        <translation>Запуск установщика приложения</translation>
    </message>
    <message id="wb_appupdater_failed_dl_app_installer">
        <source>failed to download app installer due to some server connection error.
Please, try again later or contact tech. support</source>
        <translation>не удалось загрузить установщик приложения из-за некоторых проблем с подключением к серверу.
Пожалуйста, попробуйте еще раз позже или обратитесь в тех. поддержку</translation>
    </message>
    <message id="wb_appupdater_new_update_text">
        <source>Would you like to start an application upgrade now?</source>
        <translation>Вы хотите начать обновление приложения сейчас?</translation>
    </message>
    <message id="wb_appupdater_new_update_title">
        <source>App upgrade: </source>
        <translation>Обновление приложения: </translation>
    </message>
    <message id="wb_axis_title_angle">
        <source>Angle</source>
        <translation>Угол</translation>
    </message>
    <message id="wb_axis_title_distance">
        <source>Distance</source>
        <translation>Расстояние</translation>
    </message>
    <message id="wb_axis_title_frequency">
        <source>Frequency</source>
        <translation>Частота</translation>
    </message>
    <message id="wb_axis_title_height">
        <source>Height</source>
        <translation>Высота</translation>
    </message>
    <message id="wb_axis_title_level">
        <source>Level</source>
        <translation>Уровень</translation>
    </message>
    <message id="wb_axis_title_log_magnitude">
        <source>Power</source>
        <translation>Мощность</translation>
    </message>
    <message id="wb_axis_title_magnitude">
        <source>Magnitude</source>
        <translation>Модуль</translation>
    </message>
    <message id="wb_axis_title_pressure">
        <source>Pressure</source>
        <translation>Давление</translation>
    </message>
    <message id="wb_axis_title_resistance_short">
        <source>R</source>
        <translation>R</translation>
    </message>
    <message id="wb_axis_title_s21">
        <source>S21</source>
        <translation>S21</translation>
    </message>
    <message id="wb_axis_title_swr">
        <source>SWR</source>
        <translation>КСВ</translation>
    </message>
    <message id="wb_axis_title_temperature">
        <source>Temperature</source>
        <translation>Температура</translation>
    </message>
    <message id="wb_axis_title_time">
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message id="wb_axis_title_voltage">
        <source>Voltage</source>
        <translation>Напряжение</translation>
    </message>
    <message id="wb_calib_loaded_none">
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message id="wb_calib_loaded_slot">
        <source>slot #</source>
        <translation>ячейка №</translation>
    </message>
    <message id="wb_chart_type_bex">
        <source>Bex.</source>
        <translation>Bex.</translation>
    </message>
    <message id="wb_chart_type_bex_calib">
        <source>Calibration</source>
        <translation>Калибровка</translation>
    </message>
    <message id="wb_chart_type_bex_oscill">
        <source>Oscill.</source>
        <translation>Осцилл.</translation>
    </message>
    <message id="wb_chart_type_bex_pressure">
        <source>Pressure</source>
        <translation>Давление</translation>
    </message>
    <message id="wb_chart_type_bex_spectrum">
        <source>Spectr.</source>
        <translation>Спектр</translation>
    </message>
    <message id="wb_chart_type_bex_temperature">
        <source>Temperature</source>
        <translation>Температура</translation>
    </message>
    <message id="wb_chart_type_dtf">
        <source>DTF</source>
        <translation>DTF</translation>
    </message>
    <message id="wb_chart_type_group_delay">
        <source>Group delay</source>
        <translation>Групп. задержка</translation>
    </message>
    <message id="wb_chart_type_imp_abs">
        <source>Imp</source>
        <translation>Имп</translation>
    </message>
    <message id="wb_chart_type_imp_im">
        <source>Im Imp</source>
        <translation>Im Имп</translation>
    </message>
    <message id="wb_chart_type_imp_re">
        <source>Re Imp</source>
        <translation>Re Имп</translation>
    </message>
    <message id="wb_chart_type_kmo_spectrum">
        <source>Spectrum</source>
        <translation>Спектр</translation>
    </message>
    <message id="wb_chart_type_lin_mag">
        <source>Lin. mag.</source>
        <translation>Лин. ампл.</translation>
    </message>
    <message id="wb_chart_type_log_mag">
        <source>Log. mag.</source>
        <translation>Лог. ампл.</translation>
    </message>
    <message id="wb_chart_type_loss">
        <source>Loss</source>
        <translation>Потери</translation>
    </message>
    <message id="wb_chart_type_phase">
        <source>Phase</source>
        <translation>Фаза</translation>
    </message>
    <message id="wb_chart_type_polar">
        <source>Polar</source>
        <translation>Полярная</translation>
    </message>
    <message id="wb_chart_type_smith">
        <source>Smith</source>
        <translation>Смит</translation>
    </message>
    <message id="wb_chart_type_switch_bex_oscill">
        <source>Oscill.</source>
        <translation>Осцилл.</translation>
    </message>
    <message id="wb_chart_type_switch_bex_pressure">
        <source>Pressure</source>
        <translation>Давление</translation>
    </message>
    <message id="wb_chart_type_switch_bex_spectrum">
        <source>Spectr.</source>
        <translation>Спектр</translation>
    </message>
    <message id="wb_chart_type_switch_bex_temperature">
        <source>Temperature</source>
        <translation>Температура</translation>
    </message>
    <message id="wb_chart_type_swr">
        <source>SWR</source>
        <translation>КСВ</translation>
    </message>
    <message id="wb_chart_type_unwrap_phase">
        <source>Unwrap. phase</source>
        <translation>Разверн. фаза</translation>
    </message>
    <message id="wb_complex_imag">
        <source>Im:</source>
        <translation>Im:</translation>
    </message>
    <message id="wb_complex_real">
        <source>Re:</source>
        <translation>Re:</translation>
    </message>
    <message id="wb_device_firmware_version_update_required">
        <source>The device's firmware is too old for this application. Please, update the firmware.</source>
        <translation>Прошивка устройства слишком старая для этого приложения. Пожалуйста, обновите прошивку.</translation>
    </message>
    <message id="wb_device_startup_missing_firmware_version">
        <source>The device did not report its firmware version.</source>
        <translation>Устройство не сообщило версию прошивки.</translation>
    </message>
    <message id="wb_device_startup_missing_id">
        <source>The device did not report its ID. It is disconnected.</source>
        <translation>Устройство не сообщило свой ID. Оно отключено.</translation>
    </message>
    <message id="wb_device_startup_missing_type_or_state">
        <source>The device did not report its type or state. It is disconnected.</source>
        <translation>Устройство не сообщило свой тип или состояние. Оно отключено.</translation>
    </message>
    <message id="wb_device_state_bootloader">
        <source>Bootloader</source>
        <translation>Загрузчик</translation>
    </message>
    <message id="wb_device_state_mainapp">
        <source>Main app</source>
        <translation>Основное приложение</translation>
    </message>
    <message id="wb_device_state_undef">
        <source>Undefined</source>
        <translation>Не определено</translation>
    </message>
    <message id="wb_dtf_distance">
        <source>Distance</source>
        <translation>Расстояние</translation>
    </message>
    <message id="wb_dtf_time">
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message id="wb_err_autoreconnect_cannot_init">
        <source>can't init auto-reconnect: last used device ID is undefined.
Please, connect it manually later.</source>
        <translation>Не удалось запустить автоподключение: ID последнего устройства не определён.
Пожалуйста, подключите его вручную позже.</translation>
    </message>
    <message id="wb_err_autoreconnect_failed">
        <source>couldn't auto-reconnect to device.
Please, connect it manually later.</source>
        <translation>Не удалось автоматически переподключиться к устройству.
Пожалуйста, подключите его вручную позже.</translation>
    </message>
    <message id="wb_err_calib_bad_range">
        <source>the calibration holds an invalid frequency range and cannot be stored or loaded:
start: %1 Hz, stop: %2 Hz, points: %3 (at most 1000)</source>
        <translation>калибровка содержит недопустимый диапазон частот и не может быть сохранена или загружена:
начало: %1 Гц, конец: %2 Гц, точек: %3 (не более 1000)</translation>
    </message>
    <message id="wb_err_calib_cant_create_device_dir">
        <source>failed to create dir used to store calibration files for this device at: </source>
        <translation>не удалось создать папку для файлов калибровки этого устройства: </translation>
    </message>
    <message id="wb_err_calib_cant_create_dirs">
        <source>failed to create dir used to store calibration files at: </source>
        <translation>не удалось создать папку для файлов калибровки: </translation>
    </message>
    <message id="wb_err_calib_cant_create_file">
        <source>failed to create calib file at: %1.
Please, check its path and try again.</source>
        <translation>не удалось создать файл калибровки: %1.
Пожалуйста, проверьте путь и попробуйте снова.</translation>
    </message>
    <message id="wb_err_calib_cant_create_standards_dirs">
        <source>failed to create dir used to store standards files at: </source>
        <translation>не удалось создать папку для файлов калибровочных мер: </translation>
    </message>
    <message id="wb_err_calib_cant_create_table_file">
        <source>failed to load calib table file at: </source>
        <translation>не удалось загрузить файл таблицы калибровок: </translation>
    </message>
    <message id="wb_err_calib_cant_open_file">
        <source>cannot open given file to load calibration data: %1.
Please, check its path and try again.</source>
        <translation>не удаётся открыть файл для загрузки калибровки: %1.
Пожалуйста, проверьте путь и попробуйте снова.</translation>
    </message>
    <message id="wb_err_calib_damaged_file">
        <source>the calibration file is damaged or incomplete and cannot be loaded</source>
        <translation>файл калибровки повреждён или неполон и не может быть загружен</translation>
    </message>
    <message id="wb_err_calib_open_unsupported_file_format">
        <source>cannot load calib data using unsupported file format: </source>
        <translation>нельзя загрузить калибровку из файла неподдерживаемого формата: </translation>
    </message>
    <message id="wb_err_calib_save_unsupported_file_format">
        <source>cannot save calib data using unsupported file format: </source>
        <translation>нельзя сохранить калибровку в файл неподдерживаемого формата: </translation>
    </message>
    <message id="wb_err_calib_active_vco_failed">
        <source>The instrument did not take the VCO tables of the calibration; load the calibration again.</source>
        <translation>Прибор не принял таблицы ГУН калибровки; загрузите калибровку ещё раз.</translation>
    </message>
    <message id="wb_err_calib_transfer_busy">
        <source>A calibration transfer is in progress. Try again once it has ended.</source>
        <translation>Идёт передача калибровки. Повторите, когда она закончится.</translation>
    </message>
    <message id="wb_err_calib_transfer_no_link">
        <source>No instrument is connected: the calibration cannot be transferred.</source>
        <translation>Прибор не подключён: калибровку нельзя передать.</translation>
    </message>
    <message id="wb_err_calib_upload_incomplete">
        <source>The calibration in slot %1 is incomplete; upload again.</source>
        <translation>Калибровка в слоте %1 записана не полностью; отправьте её ещё раз.</translation>
    </message>
    <message id="wb_err_calib_send_refused">
        <source>cannot write calibration of type %2 to slot %1: only a full calibration can be written, and only to a user slot (1 and above)</source>
        <translation>калибровку типа %2 нельзя записать в слот %1: в слот пользователя (1 и выше) записывается только полная калибровка</translation>
    </message>
    <message id="wb_err_calib_wrong_device">
        <source>given calibration file cannot be loaded because it was saved for another device (device ID mismatch):
Device ID: %1
File device ID: %2</source>
        <translation>файл калибровки не может быть загружен, так как он сохранён для другого устройства (не совпадает ID устройства):
ID устройства: %1
ID устройства в файле: %2</translation>
    </message>
    <message id="wb_err_calib_wrong_format">
        <source>wrong file format. This calib file cannot be loaded:
Target format: %1
File format: %2</source>
        <translation>неверный формат файла. Этот файл калибровки не может быть загружен:
Ожидаемый формат: %1
Формат файла: %2</translation>
    </message>
    <message id="wb_err_calib_wrong_module">
        <source>wrong file module. This calib file cannot be loaded:
Target module: %1
File module: %2</source>
        <translation>неверный модуль файла. Этот файл калибровки не может быть загружен:
Ожидаемый модуль: %1
Модуль файла: %2</translation>
    </message>
    <message id="wb_err_cant_request_os_open_appdata_folder">
        <source>Can't request OS to open application data directory.
Please, try to browse following path manually: </source>
        <translation>Не удалось попросить ОС открыть папку данных приложения.
Пожалуйста, откройте следующий путь вручную: </translation>
    </message>
    <message id="wb_err_cant_write_default_settings">
        <source>default settings cannot be written</source>
        <translation>не удаётся записать настройки по умолчанию</translation>
    </message>
    <message id="wb_err_cant_write_settings">
        <source>settings cannot be written</source>
        <translation>не удаётся записать настройки</translation>
    </message>
    <message id="wb_err_chart_type_bad">
        <source>chart type must be set</source>
        <translation>необходимо задать тип графика</translation>
    </message>
    <message id="wb_err_critical_title">
        <source>Critical error</source>
        <translation>Критическая ошибка</translation>
    </message>
    <message id="wb_err_device_calib_read_failed">
        <source>failed to read calibration from slot: %1. The calibration in use stays as it was.</source>
        <translation>не удалось прочитать калибровку из слота: %1. Используемая калибровка не изменена.</translation>
    </message>
    <message id="wb_err_device_empty_tq_calib_slot">
        <source>tried to request nonexistent calibration from slot: %1. Falling back to factory calibration..</source>
        <translation>в слоте %1 прибора нет калибровки. Используется заводская калибровка..</translation>
    </message>
    <message id="wb_err_device_empty_calib_slot">
        <source>The instrument has no calibration in slot %1. The calibration in use is kept.</source>
        <translation>В слоте %1 прибора нет калибровки. Текущая калибровка сохранена.</translation>
    </message>
    <message id="wb_err_calib_grid_changed_while_measuring">
        <source>The scan grid or bandwidth changed while the standard was measured. The standard was not stored.</source>
        <translation>Сетка сканирования или полоса изменились во время измерения меры. Мера не сохранена.</translation>
    </message>
    <message id="wb_err_through_grid_changed">
        <source>The scan range or bandwidth changed while the through was recorded. Record it again.</source>
        <translation>Диапазон или полоса изменились во время записи калибровки на проход. Запишите её снова.</translation>
    </message>
    <message id="wb_err_through_points_unmeasured">
        <source>The through was not stored: %1 of %2 points had no valid level. Record it again.</source>
        <translation>Калибровка на проход не сохранена: %1 из %2 точек без допустимого уровня. Запишите её снова.</translation>
    </message>
    <message id="wb_err_failed_manager_init">
        <source>failed to init: %1.
Please, contact support.</source>
        <translation>не удалось инициализировать: %1.
Пожалуйста, обратитесь в службу поддержки.</translation>
    </message>
    <message id="wb_err_fatal_title">
        <source>Fatal error</source>
        <translation>Неустранимая ошибка</translation>
    </message>
    <message id="wb_err_load_settings_file_module_mismatch">
        <source>you were trying to load settings of another app module. You must load settings of the same app module.
Current app module: %1
Loaded app module: %2</source>
        <translation>вы пытались загрузить настройки другого модуля приложения. Загружать можно только настройки того же модуля.
Текущий модуль приложения: %1
Загруженный модуль приложения: %2</translation>
    </message>
    <message id="wb_err_load_settings_upgrade_module_mismatch">
        <source>you were trying to upgrade settings of another app module. You must load settings of the same app module</source>
        <translation>вы пытались обновить настройки другого модуля приложения. Загружать можно только настройки того же модуля</translation>
    </message>
    <message id="wb_err_missing_translation_file">
        <source>missing translation file for language: </source>
        <translation>отсутствует файл перевода для языка: </translation>
    </message>
    <message id="wb_err_screenshot_failed">
        <source>failed to save a screenshot at path: </source>
        <translation>не удалось сохранить снимок экрана по пути: </translation>
    </message>
    <message id="wb_err_server_lost_connection">
        <source>lost internet connection</source>
        <translation>потеряно соединение с интернетом</translation>
    </message>
    <message id="wb_err_server_reply">
        <source>server has encountered an error: %1.
Please, try again later.</source>
        <translation>проблема с сервером: %1.
Пожалуйста, попробуйте еще раз позже.</translation>
    </message>
    <message id="wb_err_server_request_timeout">
        <source>reply timeout</source>
        <translation>превышен интервал ожидания запроса</translation>
    </message>
    <message id="wb_err_settings_cant_create_dirs">
        <source>failed to create dirs used to save profiles at: %1.
Please, check this directory and try again.</source>
        <translation>не удалось создать папки для сохранения профилей: %1.
Пожалуйста, проверьте эту папку и попробуйте снова.</translation>
    </message>
    <message id="wb_err_settings_cant_load_manually">
        <source>given file cannot be loaded manually: </source>
        <translation>этот файл нельзя загрузить вручную: </translation>
    </message>
    <message id="wb_err_settings_cant_rewrite_current">
        <source>you were trying to rewrite 'current' preset, which is forbidden.
Please, try again and choose different name of the file.</source>
        <translation>вы пытались перезаписать профиль 'current', это запрещено.
Пожалуйста, повторите попытку и выберите другое имя файла.</translation>
    </message>
    <message id="wb_err_settings_cant_rewrite_default">
        <source>you were trying to rewrite 'default' preset, which is forbidden.
Please, try again and choose different name of the file.</source>
        <translation>вы пытались перезаписать профиль 'default', это запрещено.
Пожалуйста, повторите попытку и выберите другое имя файла.</translation>
    </message>
    <message id="wb_err_settings_custom_files_not_allowed">
        <source>you cannot set profile to use some custom file for its internal use: %1.
Please, contact support.</source>
        <translation>профиль не может использовать для своих нужд посторонний файл: %1.
Пожалуйста, обратитесь в службу поддержки.</translation>
    </message>
    <message id="wb_err_settings_failed_flush">
        <source>failed to write settings to given file: %1.
Please, check its directory and try again.</source>
        <translation>не удалось записать настройки в файл: %1.
Пожалуйста, проверьте его папку и попробуйте снова.</translation>
    </message>
    <message id="wb_err_settings_moved_aside">
        <source>The unusable profile was moved aside to: %1. Default settings are used instead.</source>
        <translation>Непригодный профиль перемещён в: %1. Вместо него используются настройки по умолчанию.</translation>
    </message>
    <message id="wb_err_settings_not_moved_aside">
        <source>The unusable profile could not be moved aside and is left as it is: %1. Settings will not be saved until it is fixed or removed.</source>
        <translation>Непригодный профиль не удалось переместить, он оставлен как есть: %1. Настройки не будут сохраняться, пока он не будет исправлен или удалён.</translation>
    </message>
    <message id="wb_err_settings_parsing_failed">
        <source>got an exception '%1' reading given profile: %2. This generally means something is wrong with this file.
Please, remove it and try again.</source>
        <translation>при чтении профиля %2 возникло исключение '%1'. Обычно это означает, что файл повреждён.
Пожалуйста, удалите его и попробуйте снова.</translation>
    </message>
    <message id="wb_err_settings_parsing_raw_failed">
        <source>got an exception '%1' reading raw YAML data.
Please, report it to tech. support.</source>
        <translation>при чтении данных YAML возникло исключение '%1'.
Пожалуйста, сообщите об этом в техническую поддержку.</translation>
    </message>
    <message id="wb_err_tr_files_lost">
        <source>translation files cannot be found. Generally it means application is 'broken'.
Please, try to reinstall it and try again.</source>
        <translation>файлы перевода не найдены. Обычно это означает, что приложение повреждено.
Пожалуйста, переустановите его и попробуйте снова.</translation>
    </message>
    <message id="wb_err_trace_cant_create_dirs">
        <source>failed to create dir used to store trace files at: </source>
        <translation>не удалось создать папку для файлов трасс: </translation>
    </message>
    <message id="wb_err_trace_cant_create_file">
        <source>cannot create given file to save trace data: %1.
Please, check its path and try again.</source>
        <translation>не удалось создать файл для сохранения трассы: %1.
Пожалуйста, проверьте путь и попробуйте снова.</translation>
    </message>
    <message id="wb_err_trace_cant_open_file">
        <source>cannot open given file to load trace data: %1.
Please, check its path and try again.</source>
        <translation>не удалось открыть файл для загрузки трассы: %1.
Пожалуйста, проверьте путь и попробуйте снова.</translation>
    </message>
    <message id="wb_err_trace_open_unsupported_file_format">
        <source>cannot load trace data using unsupported file format: </source>
        <translation>нельзя загрузить трассу из файла неподдерживаемого формата: </translation>
    </message>
    <message id="wb_err_trace_save_unsupported_file_format">
        <source>cannot save trace data using unsupported file format: </source>
        <translation>нельзя сохранить трассу в файл неподдерживаемого формата: </translation>
    </message>
    <message id="wb_err_warning_title">
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message id="wb_mark_adm_b">
        <source>B:</source>
        <translation>B:</translation>
    </message>
    <message id="wb_mark_adm_g">
        <source>G:</source>
        <translation>G:</translation>
    </message>
    <message id="wb_mark_cap_c">
        <source>C:</source>
        <translation>C:</translation>
    </message>
    <message id="wb_mark_group_delay">
        <source>GD:</source>
        <translation>ГВЗ:</translation>
    </message>
    <message id="wb_mark_imp_r">
        <source>R:</source>
        <translation>R:</translation>
    </message>
    <message id="wb_mark_imp_x">
        <source>X:</source>
        <translation>X:</translation>
    </message>
    <message id="wb_mark_ind_l">
        <source>L:</source>
        <translation>L:</translation>
    </message>
    <message id="wb_mark_inf">
        <source>Inf.</source>
        <translation>Беск.</translation>
    </message>
    <message id="wb_mark_lmag">
        <source>LMg:</source>
        <translation>ЛМод:</translation>
    </message>
    <message id="wb_mark_loss">
        <source>Loss:</source>
        <translation>Потери:</translation>
    </message>
    <message id="wb_mark_mag">
        <source>Mg:</source>
        <translation>Мод:</translation>
    </message>
    <message id="wb_mark_no_data">
        <source>No data.</source>
        <translation>Нет данных.</translation>
    </message>
    <message id="wb_mark_ph">
        <source>Ph:</source>
        <translation>Ф:</translation>
    </message>
    <message id="wb_mark_resistance_short">
        <source>R:</source>
        <translation>R:</translation>
    </message>
    <message id="wb_mark_swr">
        <source>SWR:</source>
        <translation>КСВ:</translation>
    </message>
    <message id="wb_mark_type_admit">
        <source>Adm. G[mS], B[mS]
L[nH] / C[pF]</source>
        <translation>Пров. G[мСм], B[мСм]
L[нГн] / C[пФ]</translation>
    </message>
    <message id="wb_mark_type_dtf_peak">
        <source>DTF Peak</source>
        <translation>DTF пик</translation>
    </message>
    <message id="wb_mark_type_dtf_point">
        <source>DTF Point</source>
        <translation>DTF точка</translation>
    </message>
    <message id="wb_mark_type_imped">
        <source>Imp. R[Ohm], X[Ohm]
L[nH] / C[pF]</source>
        <translation>Имп. R[Ом], X[Ом]
L[нГн] / C[пФ]</translation>
    </message>
    <message id="wb_mark_type_lmag">
        <source>Log. Mag[dB], Phase[°]</source>
        <translation>Лог. ампл.[дБ], Фаза[°]</translation>
    </message>
    <message id="wb_mark_type_loss">
        <source>Loss (trace)</source>
        <translation>Потери (трасса)</translation>
    </message>
    <message id="wb_mark_type_mag">
        <source>Mag, Phase[°]</source>
        <translation>Ампл., Фаза[°]</translation>
    </message>
    <message id="wb_mark_type_max_value">
        <source>Max.</source>
        <translation>Макс.</translation>
    </message>
    <message id="wb_mark_type_min_value">
        <source>Min.</source>
        <translation>Мин.</translation>
    </message>
    <message id="wb_mark_type_re_im">
        <source>Re, Im</source>
        <translation>Re, Im</translation>
    </message>
    <message id="wb_mark_type_swr">
        <source>SWR</source>
        <translation>КСВ</translation>
    </message>
    <message id="wb_mark_type_trace">
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
    <message id="wb_marktoolbox_colors_selected">
        <source>Save to file</source>
        <translation>Сохр. в файл</translation>
    </message>
    <message id="wb_menu_device_connect_tt">
        <source>Open device connection settings</source>
        <translation>Открыть настройки подключения устройства</translation>
    </message>
    <message id="wb_menu_do_screenshot_tt">
        <source>Do a screenshot</source>
        <translation>Сделать снимок экрана</translation>
    </message>
    <message id="wb_menu_scan_pause_tt">
        <source>Toggle scan/pause</source>
        <translation>Сканирование/пауза</translation>
    </message>
    <message id="wb_menu_show_tt">
        <source>Toggle show/hide menu</source>
        <translation>Показать/скрыть меню</translation>
    </message>
    <message id="wb_pabout_about_qt">
        <source>About Qt</source>
        <translation>О Qt</translation>
    </message>
    <message id="wb_pabout_appversion_title">
        <source>App version: </source>
        <translation>Версия приложения: </translation>
    </message>
    <message id="wb_pabout_send_bugreport">
        <source> Send bug report</source>
        <translation> Отправить отчёт об ошибке</translation>
    </message>
    <message id="wb_pabout_support_title">
        <source>Tech. support: </source>
        <translation>Тех. поддержка: </translation>
    </message>
    <message id="wb_pcalib_btn_create_standards">
        <source> Create calibration
 kit file</source>
        <translation> Создать файл
 калибровочного набора</translation>
    </message>
    <message id="wb_pcalib_btn_download">
        <source>Get calibration
data</source>
        <translation>Получить
калибровку</translation>
    </message>
    <message id="wb_pcalib_btn_load">
        <source> Load calib
 from file</source>
        <translation> Загрузить
 из файла</translation>
    </message>
    <message id="wb_pcalib_btn_open_standards_dir">
        <source> Open calibration
 kit directory</source>
        <translation> Открыть папку
 калибровочных наборов</translation>
    </message>
    <message id="wb_pcalib_btn_remove_all">
        <source>Remove all</source>
        <translation>Удалить все</translation>
    </message>
    <message id="wb_pcalib_btn_save">
        <source> Save calib
 to file</source>
        <translation> Сохранить
 в файл</translation>
    </message>
    <message id="wb_pcalib_btn_upload">
        <source>Send calibration
data</source>
        <translation>Отправить
калибровку</translation>
    </message>
    <message id="wb_pcalib_calib_device_title">
        <source>Device&apos;s calibs</source>
        <translation>Калибровки прибора</translation>
    </message>
    <message id="wb_pcalib_calib_loaded_from">
        <source>Loaded from: </source>
        <translation>Загружена из: </translation>
    </message>
    <message id="wb_pcalib_calib_slot">
        <source>Preset #</source>
        <translation>Ячейка №</translation>
    </message>
    <message id="wb_pcalib_comb_standards_disabled">
        <source>disabled</source>
        <translation>отключено</translation>
    </message>
    <message id="wb_pcalib_kit_file">
        <source>Kit file: </source>
        <translation>Файл набора: </translation>
    </message>
    <message id="wb_pcalib_label_select_standards_file">
        <source>Select file: </source>
        <translation>Выбрать файл: </translation>
    </message>
    <message id="wb_pcalib_load">
        <source>Load</source>
        <translation>Нагрузка</translation>
    </message>
    <message id="wb_pcalib_open">
        <source>Open</source>
        <translation>Холостой ход</translation>
    </message>
    <message id="wb_pcalib_short">
        <source>Short</source>
        <translation>Короткое замыкание</translation>
    </message>
    <message id="wb_pcalib_through">
        <source>Through</source>
        <translation>Перемычка</translation>
    </message>
    <message id="wb_calib_factory">
        <source>Factory</source>
        <translation>Заводская</translation>
    </message>
    <message id="wb_calib_kit_no_file">
        <source>no file</source>
        <translation>нет файла</translation>
    </message>
    <message id="wb_calib_no_data">
        <source>No calibration</source>
        <translation>Нет калибровки</translation>
    </message>
    <message id="wb_err_cant_request_os_open_calib_standards_file">
        <source>Can&apos;t request OS to open calib standards file.
Please, try to browse following path manually: </source>
        <translation>Не удалось попросить ОС открыть файл калибровочного набора.
Пожалуйста, откройте следующий путь вручную: </translation>
    </message>
    <message id="wb_err_cant_request_os_open_calib_standards_folder">
        <source>Can&apos;t request OS to open calib standards directory.
Please, try to browse following path manually: </source>
        <translation>Не удалось попросить ОС открыть папку калибровочных наборов.
Пожалуйста, откройте следующий путь вручную: </translation>
    </message>
    <message id="wb_pgcalib_calib_load_file_filters">
        <source>All files (*);;Calibration data (*.cbinx *.cbin)</source>
        <translation>Все файлы (*);;Калибровочные данные (*.cbinx *.cbin)</translation>
    </message>
    <message id="wb_pgcalib_calib_save_file_filters">
        <source>All files (*);;Calibration data (*.cbinx)</source>
        <translation>Все файлы (*);;Калибровочные данные (*.cbinx)</translation>
    </message>
    <message id="wb_pgcalib_calib_standards_file_filters">
        <source>Calib kit (*.yaml)</source>
        <translation>Калибровочный набор (*.yaml)</translation>
    </message>
    <message id="wb_pgcalib_create_standards_dialog_title">
        <source>Create new calib kit file</source>
        <translation>Создать файл калибровочного набора</translation>
    </message>
    <message id="wb_pgcalib_load_dialog_title">
        <source>Load calibration file for this device</source>
        <translation>Загрузить файл калибровки для этого устройства</translation>
    </message>
    <message id="wb_pgcalib_no_calib_presets">
        <source>presets are disabled</source>
        <translation>пресеты отключены</translation>
    </message>
    <message id="wb_pgcalib_save_dialog_title">
        <source>Save calibration file for this device</source>
        <translation>Сохранить файл калибровки для этого устройства</translation>
    </message>
    <message id="wb_pcsan_bw">
        <source>BW:</source>
        <translation>Полоса
ПЧ:</translation>
    </message>
    <message id="wb_pcsan_cw_mode">
        <source>Continuous wave generation</source>
        <translation>Режим непрерывной генерации</translation>
    </message>
    <message id="wb_pcsan_cw_mode_enabled">
        <source>Enabled</source>
        <translation>Включен</translation>
    </message>
    <message id="wb_pcsan_cw_mode_value">
        <source>Value: </source>
        <translation>Значение: </translation>
    </message>
    <message id="wb_pcsan_el_delay_enabled">
        <source>Enabled</source>
        <translation>Включена</translation>
    </message>
    <message id="wb_pcsan_el_delay_title">
        <source>Electrical delay</source>
        <translation>Компенсация электрической длины</translation>
    </message>
    <message id="wb_pcsan_el_delay_value">
        <source>Value: </source>
        <translation>Значение: </translation>
    </message>
    <message id="wb_pcsan_ref_resist">
        <source>Reference resistance</source>
        <translation>Приведенный импеданс</translation>
    </message>
    <message id="wb_pcsan_ref_resist_enabled">
        <source>Enabled</source>
        <translation>Включен</translation>
    </message>
    <message id="wb_pcsan_ref_resist_value">
        <source>Value: </source>
        <translation>Значение: </translation>
    </message>
    <message id="wb_kmo_power_axis_max">
        <source>Power max (dBm):</source>
        <translation>Макс. мощность (дБм):</translation>
    </message>
    <message id="wb_kmo_power_axis_min">
        <source>Power min (dBm):</source>
        <translation>Мин. мощность (дБм):</translation>
    </message>
    <message id="wb_pcsan_rfi">
        <source>RF
input:</source>
        <translation>ВЧ
вход:</translation>
    </message>
    <message id="wb_pcsan_scan_mode">
        <source>Scan
mode:</source>
        <translation>Режим
скан.:</translation>
    </message>
    <message id="wb_pcsan_scan_mode_precision">
        <source>Precision</source>
        <translation>Точность</translation>
    </message>
    <message id="wb_pcsan_scan_mode_speed">
        <source>Speed</source>
        <translation>Скорость</translation>
    </message>
    <message id="wb_pgen_do_through">
        <source>Through</source>
        <translation>Перемычка</translation>
    </message>
    <message id="wb_pgen_mode_disabled">
        <source>Disabled</source>
        <translation>Выключен</translation>
    </message>
    <message id="wb_pgen_mode_point">
        <source>Point</source>
        <translation>Точка</translation>
    </message>
    <message id="wb_pgen_mode_s21">
        <source>S21</source>
        <translation>S21</translation>
    </message>
    <message id="wb_pgen_mode_title">
        <source>Mode: </source>
        <translation>Режим: </translation>
    </message>
    <message id="wb_pgen_rfo_title">
        <source>Output power: </source>
        <translation>Мощность: </translation>
    </message>
    <message id="wb_pgen_target_freq_title">
        <source>Frequency: </source>
        <translation>Частота: </translation>
    </message>
    <message id="wb_ppalette_wfall_green">
        <source>Green</source>
        <translation>Зелёный</translation>
    </message>
    <message id="wb_ppalette_wfall_high_contrast">
        <source>High contrast</source>
        <translation>Высокий контраст</translation>
    </message>
    <message id="wb_ppalette_wfall_standard">
        <source>Standard</source>
        <translation>Стандарт</translation>
    </message>
    <message id="wb_pplot_wfall_disabled">
        <source>Disabled</source>
        <translation>Выключена</translation>
    </message>
    <message id="wb_pplot_wfall_enabled">
        <source>Enabled</source>
        <translation>Включена</translation>
    </message>
    <message id="wb_prendering_mode_wfall_fast">
        <source>High</source>
        <translation>Высокая</translation>
    </message>
    <message id="wb_prendering_mode_wfall_normal">
        <source>Normal</source>
        <translation>Нормальная</translation>
    </message>
    <message id="wb_prendering_mode_wfall_very_fast">
        <source>Very high</source>
        <translation>Очень высокая</translation>
    </message>
    <message id="wb_pscale_wfall_20_db">
        <source>20 dB</source>
        <translation>20 дБ</translation>
    </message>
    <message id="wb_pscale_wfall_30_db">
        <source>30 dB</source>
        <translation>30 дБ</translation>
    </message>
    <message id="wb_pscale_wfall_40_db">
        <source>40 dB</source>
        <translation>40 дБ</translation>
    </message>
    <message id="wb_pscale_wfall_50_db">
        <source>50 dB</source>
        <translation>50 дБ</translation>
    </message>
    <message id="wb_waterfall_palette">
        <source>Palette:</source>
        <translation>Палитра:</translation>
    </message>
    <message id="wb_waterfall_plot">
        <source>Wfall:</source>
        <translation>ЧВД:</translation>
    </message>
    <message id="wb_waterfall_rendering_mode">
        <source>Speed:</source>
        <translation>Скорость:</translation>
    </message>
    <message id="wb_waterfall_scale">
        <source>Scale:</source>
        <translation>Масштаб:</translation>
    </message>
    <message id="wb_pplots_config">
        <source>Configuration:</source>
        <translation>Конфигурация:</translation>
    </message>
    <message id="wb_pplots_hide_traces">
        <source> Hide all</source>
        <translation> Скрыть все</translation>
    </message>
    <message id="wb_pplots_show_traces">
        <source> Show all</source>
        <translation> Показать все</translation>
    </message>
    <message id="wb_pplots_traces_title">
        <source>Traces</source>
        <translation>Трассы</translation>
    </message>
    <message id="wb_pcsan_time_avg">
        <source>Time average</source>
        <translation>Усреднение по времени</translation>
    </message>
    <message id="wb_pcsan_time_avg_enabled">
        <source>Enabled</source>
        <translation>Включено</translation>
    </message>
    <message id="wb_pcsan_time_avg_value">
        <source>Window: </source>
        <translation>Окно: </translation>
    </message>
    <message id="wb_pgsettings_cant_save_preset">
        <source>preset cannot be saved to: %1.
Please, check target location</source>
        <translation>не удалось сохранить пресет в: %1.
Пожалуйста, проверьте целевое расположение</translation>
    </message>
    <message id="wb_pgsettings_load_dialog_title">
        <source>Load preset file</source>
        <translation>Загрузить файл пресета</translation>
    </message>
    <message id="wb_pgsettings_preset_file_filters">
        <source>All files (*);;Preset file (*.yaml)</source>
        <translation>Все файлы (*);;Файл пресета (*.yaml)</translation>
    </message>
    <message id="wb_pgsettings_save_dialog_title">
        <source>Save preset file</source>
        <translation>Сохранить файл пресета</translation>
    </message>
    <message id="wb_pgtrace_load_dialog_title">
        <source>Load trace file</source>
        <translation>Загрузить трассу из файла</translation>
    </message>
    <message id="wb_pgtrace_save_dialog_title">
        <source>Save trace file</source>
        <translation>Сохранить трассу в файл</translation>
    </message>
    <message id="wb_pgtrace_trace_hx_file_filters">
        <source>All files (*);;S11 text file (*.s1p);;S21-only text file (*.s21p);;S21 text file (*.s2p)</source>
        <translation>Все файлы (*);;Текстовый файл S11 (*.s1p);;Текстовый файл только S21 (*.s21p);;Текстовый файл S21 (*.s2p)</translation>
    </message>
    <message id="wb_pgtrace_trace_kmo_file_filters">
        <source>All files (*);;S11 text file (*.s1p);;S21-only text file (*.s21p);;S21 text file (*.s2p)</source>
        <translation>Все файлы (*);;S11 текст (*.s1p);;Только S21 текст (*.s21p);;S21 текст(*.s2p)</translation>
    </message>
    <message id="wb_pgtrace_trace_tq_file_filters">
        <source>All files (*);;S11 text file (*.s1p)</source>
        <translation>Все файлы (*);;Текстовый файл S11 (*.s1p)</translation>
    </message>
    <message id="wb_pscan_center">
        <source>Center:</source>
        <translation>Центр:</translation>
    </message>
    <message id="wb_pscan_points">
        <source>Points:</source>
        <translation>Число
точек:</translation>
    </message>
    <message id="wb_pscan_span">
        <source>Span:</source>
        <translation>Спан:</translation>
    </message>
    <message id="wb_pscan_start">
        <source>Start:</source>
        <translation>Старт:</translation>
    </message>
    <message id="wb_pscan_stop">
        <source>Stop:</source>
        <translation>Стоп:</translation>
    </message>
    <message id="wb_pmain_about">
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message id="wb_pmain_calibration">
        <source>Calibration</source>
        <translation>Калибровка</translation>
    </message>
    <message id="wb_pmain_charts">
        <source>Plots</source>
        <translation>Графики</translation>
    </message>
    <message id="wb_pmain_device">
        <source>Device</source>
        <translation>Устройство</translation>
    </message>
    <message id="wb_pmain_generator">
        <source>Generator</source>
        <translation>Генератор</translation>
    </message>
    <message id="wb_pmain_markers">
        <source>Markers</source>
        <translation>Маркеры</translation>
    </message>
    <message id="wb_pmain_scan">
        <source>Scan</source>
        <translation>Сканирование</translation>
    </message>
    <message id="wb_pscan_params_indicator_start">
        <source>Start: </source>
        <translation>Старт: </translation>
    </message>
    <message id="wb_pscan_params_indicator_stop">
        <source>Stop: </source>
        <translation>Стоп: </translation>
    </message>
    <message id="wb_pscan_params_indicator_points">
        <source>Points: </source>
        <translation>Точек: </translation>
    </message>
    <message id="wb_pscan_params_indicator_bw">
        <source>BW: </source>
        <translation>Полоса: </translation>
    </message>
    <message id="wb_pscan_params_indicator_ed">
        <source>ED</source>
        <translation>ЭД</translation>
    </message>
    <message id="wb_pscan_process_indicator_idle">
        <source>Idle</source>
        <translation>Ожидание</translation>
    </message>
    <message id="wb_pscan_process_indicator_scan">
        <source>Scanning</source>
        <translation>Сканирование</translation>
    </message>
    <message id="wb_pscan_process_indicator_calib">
        <source>Calibrating</source>
        <translation>Калибровка</translation>
    </message>
    <message id="wb_pscan_process_indicator_request_calib">
        <source>Requesting calib</source>
        <translation>Запрос калибровки</translation>
    </message>
    <message id="wb_pscan_process_indicator_send_calib">
        <source>Sending calib</source>
        <translation>Отправка калибровки</translation>
    </message>
    <message id="wb_pscan_process_indicator_generator">
        <source>Generator</source>
        <translation>Генератор</translation>
    </message>
    <message id="wb_pmain_settings">
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message id="wb_pmain_traces">
        <source>Traces</source>
        <translation>Трассы</translation>
    </message>
    <message id="wb_pqft_settings">
        <source>VNA-QF_TEST Settings</source>
        <translation>Настройки VNA-QF_TEST</translation>
    </message>
    <message id="wb_pplots_scan_channel_title">
        <source>Scan channel:</source>
        <translation>Канал сканирования:</translation>
    </message>
    <message id="wb_pplots_type">
        <source>Type:</source>
        <translation>Тип:</translation>
    </message>
    <message id="wb_pplots_x_axis_alt_ticks">
        <source>Add X ticks</source>
        <translation>Добавить линий X</translation>
    </message>
    <message id="wb_pplots_y_axis_alt_ticks">
        <source>Add Y ticks</source>
        <translation>Добавить линий Y</translation>
    </message>
    <message id="wb_pgcharts_no_settings">
        <source>No settings available.</source>
        <translation>Нет настроек для этого графика.</translation>
    </message>
    <message id="wb_pgcharts_switch_action">
        <source>Switch to </source>
        <translation>Переключить на </translation>
    </message>
    <message id="wb_pgcharts_dtf_title">
        <source>Scale</source>
        <translation>Масштаб</translation>
    </message>
    <message id="wb_pgcharts_dtf_start">
        <source>Start: </source>
        <translation>Начало: </translation>
    </message>
    <message id="wb_pgcharts_dtf_stop">
        <source>Stop: </source>
        <translation>Конец: </translation>
    </message>
    <message id="wb_pgcharts_dtf_center">
        <source>Center: </source>
        <translation>Центр: </translation>
    </message>
    <message id="wb_pgcharts_dtf_span">
        <source>Span: </source>
        <translation>Полоса: </translation>
    </message>
    <message id="wb_pgcharts_dtf_domain">
        <source>Domain: </source>
        <translation>Ось: </translation>
    </message>
    <message id="wb_pgcharts_dtf_vf">
        <source>VF: </source>
        <translation>КУ: </translation>
    </message>
    <message id="wb_pgcharts_pggrid_step_title">
        <source>Grid step</source>
        <translation>Шаг сетки</translation>
    </message>
    <message id="wb_pgcharts_pggrid_step_value">
        <source>Value: </source>
        <translation>Значение: </translation>
    </message>
    <message id="wb_pgcharts_pggrid_ref_level">
        <source>Ref level: </source>
        <translation>Опорный уровень: </translation>
    </message>
    <message id="wb_pgcharts_loss_type">
        <source>Type: </source>
        <translation>Тип: </translation>
    </message>
    <message id="wb_pgcharts_loss_length">
        <source>Value: </source>
        <translation>Значение: </translation>
    </message>
    <message id="wb_pgcharts_swr_title">
        <source>SWR limit line</source>
        <translation>Линия предела КСВ</translation>
    </message>
    <message id="wb_pgcharts_swr_value">
        <source>Value: </source>
        <translation>Значение: </translation>
    </message>
    <message id="wb_pgcharts_swr_enabled">
        <source>Enabled</source>
        <translation>Включена</translation>
    </message>
    <message id="wb_pgcharts_swr_zoom_factor_title">
        <source>Zoom factor</source>
        <translation>Увеличение</translation>
    </message>
    <message id="wb_pgcharts_swr_zoom_factor_value">
        <source>Value: </source>
        <translation>Значение: </translation>
    </message>
    <message id="wb_ptraces_btn_save_file">
        <source> Save to file</source>
        <translation> Сохранить
 в файл</translation>
    </message>
    <message id="wb_ptraces_btn_load_file">
        <source> Load from file</source>
        <translation> Загрузить
 из файла</translation>
    </message>
    <message id="wb_ptraces_btn_save_memory">
        <source> Save to memory</source>
        <translation> Сохранить
 в память</translation>
    </message>
    <message id="wb_ptraces_btn_rm_traces">
        <source> Remove traces</source>
        <translation> Удалить
 трассы</translation>
    </message>
    <message id="wb_ptrace_trace_holder_title">
        <source>Trace</source>
        <translation>Трасса</translation>
    </message>
    <message id="wb_pctrace_trace_holder_off">
        <source>Off</source>
        <translation>Выкл.</translation>
    </message>
    <message id="wb_pctrace_trace_holder_min">
        <source>Minimum</source>
        <translation>Минимум</translation>
    </message>
    <message id="wb_pctrace_trace_holder_max">
        <source>Maximum</source>
        <translation>Максимум</translation>
    </message>
    <message id="wb_pctrace_trace_holder_aver5">
        <source>Average 5</source>
        <translation>Средн. 5</translation>
    </message>
    <message id="wb_pctrace_trace_holder_aver10">
        <source>Average 10</source>
        <translation>Средн. 10</translation>
    </message>
    <message id="wb_pctrace_trace_holder_aver20">
        <source>Average 20</source>
        <translation>Средн. 20</translation>
    </message>
    <message id="wb_ptraces_btn_save_file_trace_holder">
        <source>Save to file</source>
        <translation>Сохр. в файл</translation>
    </message>
    <message id="wb_ptraces_btn_refresh_holder">
        <source>Refresh</source>
        <translation>Обновить</translation>
    </message>
    <message id="wb_ptrace_trace_holder_palette">
        <source>Palette:</source>
        <translation>Палитра:</translation>
    </message>
    <message id="wb_pmark_add_mark_series_title">
        <source>Series:</source>
        <translation>Серия:</translation>
    </message>
    <message id="wb_pmark_comb_add_mark_series_main">
        <source>main</source>
        <translation>основная</translation>
    </message>
    <message id="wb_pmark_show_marks">
        <source>Show markers </source>
        <translation>Показать маркеры </translation>
    </message>
    <message id="wb_pmark_btn_rm_marks">
        <source>Remove markers</source>
        <translation>Удалить маркеры</translation>
    </message>
    <message id="wb_err_enter_bad_freq">
        <source>entered mark&apos;s target value in wrong format</source>
        <translation>введено значение маркера в неверном формате</translation>
    </message>
    <message id="wb_marktoolbox_btn_remove_title">
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message id="wb_marktoolbox_is_mark_ref">
        <source>Reference</source>
        <translation>Опорный</translation>
    </message>
    <message id="wb_marktoolbox_is_mark_delta">
        <source>Delta</source>
        <translation>Дельта</translation>
    </message>
    <message id="wb_marktoolbox_is_mark_chained">
        <source>Coupled</source>
        <translation>Связанный</translation>
    </message>
    <message id="wb_marktoolbox_colors_title">
        <source>Colors</source>
        <translation>Цвета</translation>
    </message>
    <message id="wb_marktoolbox_color_label_default">
        <source>Default</source>
        <translation>Обычный</translation>
    </message>
    <message id="wb_marktoolbox_color_label_selected">
        <source>Selected</source>
        <translation>Выбранный</translation>
    </message>
    <message id="wb_marktoolbox_colors_reset">
        <source>Reset color</source>
        <translation>Сбросить цвет</translation>
    </message>
    <message id="wb_marktoolbox_pick_color_default">
        <source>Pick default color</source>
        <translation>Выберите обычный цвет</translation>
    </message>
    <message id="wb_marktoolbox_pick_color_selected">
        <source>Pick selected color</source>
        <translation>Выберите цвет выбранного</translation>
    </message>
    <message id="wb_pqft_settings_btn_end_upper">
        <source> Start drawing
upper curve</source>
        <translation> Начать рисование
верхней кривой</translation>
    </message>
    <message id="wb_pqft_settings_btn_start_upper">
        <source> End drawing
upper curve</source>
        <translation> Закончить рисование
верхней кривой</translation>
    </message>
    <message id="wb_pqft_settings_btn_start_lower">
        <source> Start drawing
lower curve</source>
        <translation> Начать рисование
нижней кривой</translation>
    </message>
    <message id="wb_pqft_settings_btn_end_lower">
        <source> End drawing
lower curve</source>
        <translation> Закончить рисование
нижней кривой</translation>
    </message>
    <message id="wb_psettings_btn_load">
        <source> Load from file</source>
        <translation> Загрузить из файла</translation>
    </message>
    <message id="wb_psettings_btn_open_appdata">
        <source> Open application
 data directory</source>
        <translation> Открыть папку
 данных приложения</translation>
    </message>
    <message id="wb_psettings_btn_open_log">
        <source> Open
 log window</source>
        <translation> Открыть
 окно журнала</translation>
    </message>
    <message id="wb_psettings_btn_save">
        <source> Save to file</source>
        <translation> Сохранить в файл</translation>
    </message>
    <message id="wb_psettings_language">
        <source>Language:</source>
        <translation>Язык:</translation>
    </message>
    <message id="wb_psettings_preset_title">
        <source>Preset</source>
        <translation>Пресет</translation>
    </message>
    <message id="wb_psettings_theme">
        <source>Theme:</source>
        <translation>Тема:</translation>
    </message>
    <message id="wb_psettings_theme_dark">
        <source>Dark</source>
        <translation>Тёмная</translation>
    </message>
    <message id="wb_psettings_theme_light">
        <source>Light</source>
        <translation>Светлая</translation>
    </message>
    <message id="wb_psettings_theme_title">
        <source>Light</source>
        <translation>Светлая</translation>
    </message>
    <message id="wb_pupdate_actual_version">
        <source>Actual
version:</source>
        <translation>Актуальная
версия:</translation>
    </message>
    <message id="wb_pupdate_btn_check">
        <source> Check for updates</source>
        <translation> Проверить обновления</translation>
    </message>
    <message id="wb_pupdate_btn_update">
        <source> Update firmware</source>
        <translation> Обновить прошивку</translation>
    </message>
    <message id="wb_pupdate_current_version">
        <source>Current
version:</source>
        <translation>Текущая
версия:</translation>
    </message>
    <message id="wb_pupdate_id">
        <source>ID: </source>
        <translation>ID: </translation>
    </message>
    <message id="wb_pgdevice_updating">
        <source>Updating..</source>
        <translation>Обновление..</translation>
    </message>
    <message id="wb_pgdevice_new_update_title">
        <source>New firmware version is available</source>
        <translation>Доступна новая версия прошивки</translation>
    </message>
    <message id="wb_pgdevice_new_update_text">
        <source>Would you like to update your device's firmware now?</source>
        <translation>Обновить прошивку устройства сейчас?</translation>
    </message>
    <message id="wb_pgdevice_erasing_firmware_title">
        <source>Notification: erasing current firmware</source>
        <translation>Уведомление: стирание текущей прошивки</translation>
    </message>
    <message id="wb_pgdevice_erasing_firmware_message">
        <source>Device is erasing current firmware. Please, wait until this process finishes.</source>
        <translation>Устройство стирает текущую прошивку. Пожалуйста, дождитесь окончания процесса.</translation>
    </message>
    <message id="wb_pgdevice_reboot_app_title">
        <source>Finished updating firmware</source>
        <translation>Обновление прошивки завершено</translation>
    </message>
    <message id="wb_pgdevice_reboot_app_text">
        <source>The device will reboot into 'application' mode.
Please, wait.</source>
        <translation>Устройство перезагрузится в режим 'приложения'.
Пожалуйста, подождите.</translation>
    </message>
    <message id="wb_pgdevice_firmware_binary_missing">
        <source>firmware binary for current device is missing on the server. 
Please, contact support.</source>
        <translation>файл прошивки для текущего устройства отсутствует на сервере. 
Пожалуйста, обратитесь в поддержку.</translation>
    </message>
    <message id="wb_pgdevice_no_update_title">
        <source>Firmware is up-to-date</source>
        <translation>Прошивка актуальна</translation>
    </message>
    <message id="wb_pgdevice_no_update_text">
        <source>You have the latest firmware version installed.</source>
        <translation>У вас установлена последняя версия прошивки.</translation>
    </message>
    <message id="wb_pgdevice_reboot_update_title">
        <source>Notification: firmware update</source>
        <translation>Уведомление: обновление прошивки</translation>
    </message>
    <message id="wb_pgdevice_reboot_update_text">
        <source>The device will reboot into 'update' mode in order to proceed.
Please, click 'Ok' and wait.</source>
        <translation>Для продолжения устройство перезагрузится в режим 'обновления'.
Пожалуйста, нажмите 'Ok' и подождите.</translation>
    </message>
    <message id="wb_pgdevice_update_failed_title">
        <source>Firmware update failed</source>
        <translation>Ошибка обновления прошивки</translation>
    </message>
    <message id="wb_pgdevice_update_failed_text">
        <source>Update process was interrupted.
Please, check your connection and try again.</source>
        <translation>Процесс обновления был прерван.
Пожалуйста, проверьте подключение и попробуйте снова.</translation>
    </message>
    <message id="wb_window_na">
        <source>N/A</source>
        <translation>Н/Д</translation>
    </message>
    <message id="wb_tr_language">
        <source>English</source>
        <translation>Русский</translation>
    </message>
    <message id="wb_units_celcius">
        <source>°C</source>
        <translation>°C</translation>
    </message>
    <message id="wb_units_decibel">
        <source>dB</source>
        <translation>дБ</translation>
    </message>
    <message id="wb_units_decibel_milli_watt">
        <source>dBm</source>
        <translation>дБм</translation>
    </message>
    <message id="wb_units_degree">
        <source>°</source>
        <translation>°</translation>
    </message>
    <message id="wb_units_exa">
        <source>E</source>
        <translation>Э</translation>
    </message>
    <message id="wb_units_farad">
        <source>F</source>
        <translation>Ф</translation>
    </message>
    <message id="wb_units_giga">
        <source>G</source>
        <translation>Г</translation>
    </message>
    <message id="wb_units_henry">
        <source>H</source>
        <translation>Гн</translation>
    </message>
    <message id="wb_units_hertz">
        <source>Hz</source>
        <translation>Гц</translation>
    </message>
    <message id="wb_units_kilo">
        <source>k</source>
        <translation>к</translation>
    </message>
    <message id="wb_units_mega">
        <source>M</source>
        <translation>М</translation>
    </message>
    <message id="wb_units_meter">
        <source>m</source>
        <translation>м</translation>
    </message>
    <message id="wb_units_mhz">
        <source>MHz</source>
        <translation>МГц</translation>
    </message>
    <message id="wb_units_micro">
        <source>μ</source>
        <translation>мк</translation>
    </message>
    <message id="wb_units_milli">
        <source>m</source>
        <translation>м</translation>
    </message>
    <message id="wb_units_nano">
        <source>n</source>
        <translation>н</translation>
    </message>
    <message id="wb_units_ohm">
        <source>Ohm</source>
        <translation>Ом</translation>
    </message>
    <message id="wb_units_pascal">
        <source>Pa</source>
        <translation>Па</translation>
    </message>
    <message id="wb_units_peta">
        <source>P</source>
        <translation>П</translation>
    </message>
    <message id="wb_units_pico">
        <source>p</source>
        <translation>п</translation>
    </message>
    <message id="wb_units_picoseconds">
        <source>ps</source>
        <translation>пс</translation>
    </message>
    <message id="wb_units_second">
        <source>s</source>
        <translation>с</translation>
    </message>
    <message id="wb_units_siemens">
        <source>S</source>
        <translation>См</translation>
    </message>
    <message id="wb_units_tera">
        <source>T</source>
        <translation>Т</translation>
    </message>
    <message id="wb_units_volt">
        <source>V</source>
        <translation>В</translation>
    </message>
    <message id="wb_window_title">
        <source>Tovrek QS</source>
        <translation>Tovrek QS</translation>
    </message>
    <message id="wb_window_title_ver">
        <source>%1 ver. %2</source>
        <translation>%1 версия %2</translation>
    </message>
    <message id="bugreport_window_title">
        <source>Send bug report</source>
        <translation>Отправить сообщение об ошибке</translation>
    </message>
    <message id="bugreport_sender_info_title">
        <source>Sender information (required)</source>
        <translation>Информация об отправителе (обязательно)</translation>
    </message>
    <message id="bugreport_sender_info_ph">
        <source>enter your email or telegram</source>
        <translation>введите свой адрес эл. почты или телеграм</translation>
    </message>
    <message id="bugreport_summary_title">
        <source>Summary (optional)</source>
        <translation>Комментарий (необязательно)</translation>
    </message>
    <message id="bugreport_btn_send">
        <source> Send</source>
        <translation> Отправить</translation>
    </message>
    <message id="bugreport_btn_cancel">
        <source> Cancel</source>
        <translation> Отменить</translation>
    </message>
    <message id="wb_bugreport_failed_compress">
        <source>failed to archive: %1

Error text: %2</source>
        <translation>не удалось добавить в архив: %1

Текст ошибки:%2</translation>
    </message>
    <message id="wb_bugreport_failed_send">
        <source>failed to send the bug report: %1</source>
        <translation>не удалось отправить отчёт об ошибке: %1</translation>
    </message>
    <message id="logwin_window_title">
        <source>Log window</source>
        <translation>Окно лога</translation>
    </message>
    <message id="logwin_save_log_history_file">
        <source> Save log to file</source>
        <translation> Сохранить лог в файл</translation>
    </message>
    <message id="logwin_enable_record">
        <source>Enable record</source>
        <translation>Включить запись</translation>
    </message>
    <message id="logwin_clear_log_history">
        <source> Clear log</source>
        <translation> Очистить лог</translation>
    </message>
    <message id="wb_log_save_dialog_title">
        <source>Save log file</source>
        <translation>Сохранить файл лога</translation>
    </message>
    <message id="wb_log_file_filters">
        <source>All files (*);;Log file (*.log)</source>
        <translation>Все файлы(*);;Файл лога (*.log)</translation>
    </message>
    <message id="wb_err_log_cant_create_file">
        <source>failed to create log file at: </source>
        <translation>не удалось создать файл лога: </translation>
    </message>
</context>
</TS>
