<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="devcon_available_devices">
        <source>Available devices:</source>
        <translation>Available devices:</translation>
    </message>
    <message id="devcon_btn_connect">
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message id="devcon_btn_disconnect">
        <source>Disconnect from the current device</source>
        <translation>Disconnect from the current device</translation>
    </message>
    <message id="devcon_btn_refresh">
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message id="devcon_cur_ver_title">
        <source>Current
version:</source>
        <translation>Current
version:</translation>
    </message>
    <message id="devcon_err_ip_empty">
        <source>IP address is empty</source>
        <translation>IP address is empty</translation>
    </message>
    <message id="devcon_err_port_invalid">
        <source>Invalid port number</source>
        <translation>Invalid port number</translation>
    </message>
    <message id="devcon_group_tcp_connection">
        <source>TCP Connection</source>
        <translation>TCP Connection</translation>
    </message>
    <message id="devcon_label_ip">
        <source>IP Address:</source>
        <translation>IP Address:</translation>
    </message>
    <message id="devcon_label_port">
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message id="devcon_label_status">
        <source>Status:</source>
        <translation>Status:</translation>
    </message>
    <message id="devcon_module_title">
        <source>Module:</source>
        <translation>Module:</translation>
    </message>
    <message id="devcon_placeholder_ip">
        <source>192.168.1.10</source>
        <translation>192.168.1.10</translation>
    </message>
    <message id="devcon_state_title">
        <source>State:</source>
        <translation>State:</translation>
    </message>
    <message id="devcon_status_connected">
        <source>Connected</source>
        <translation>Connected</translation>
    </message>
    <message id="devcon_status_connected_to">
        <source>Connected to %1</source>
        <translation>Connected to %1</translation>
    </message>
    <message id="devcon_status_connecting">
        <source>Connecting...</source>
        <translation>Connecting...</translation>
    </message>
    <message id="devcon_status_lost">
        <source>Lost connection</source>
        <translation>Lost connection</translation>
    </message>
    <message id="devcon_status_not_connected">
        <source>Not connected</source>
        <translation>Not connected</translation>
    </message>
    <message id="devcon_tab_serial">
        <source>Serial</source>
        <translation>Serial</translation>
    </message>
    <message id="devcon_tab_tcp">
        <source>TCP/IP</source>
        <translation>TCP/IP</translation>
    </message>
    <message id="devcon_window_title">
        <source>Select device..</source>
        <translation>Select device..</translation>
    </message>
    <message id="wb_appupdater_app_installer_mismatch">
        <source>the downloaded app installer did not match the expected file, so it was not started.
Please, try again later or contact tech. support</source>
        <translation>the downloaded app installer did not match the expected file, so it was not started.
Please, try again later or contact tech. support</translation>
    </message>
    <message id="wb_appupdater_cant_save_app_installer">
        <source>the app installer cannot be saved to: %1
Please, check the free disk space and try again</source>
        <translation>the app installer cannot be saved to: %1
Please, check the free disk space and try again</translation>
    </message>
    <message id="wb_appupdater_cant_start_app_installer">
        <source>could not start the app installer: %1
The application keeps running; the upgrade will be offered again at the next start.</source>
        <translation>could not start the app installer: %1
The application keeps running; the upgrade will be offered again at the next start.</translation>
    </message>
    <message id="wb_appupdater_dl_app_installer_text">
        <source>Downloading app installer..</source>
        <translation>Downloading app installer..</translation>
    </message>
    <message id="wb_appupdater_exec_app_installer_text">
        <source>The application will be closed automatically.
Please, wait.</source>
        <translation>The application will be closed automatically.
Please, wait.</translation>
    </message>
    <message id="wb_appupdater_exec_app_installer_title">
        <source>Executing app installer</source>
        <translation>Executing app installer</translation>
    </message>
    <message id="wb_appupdater_failed_dl_app_installer">
        <source>failed to download app installer due to some server connection error.
Please, try again later or contact tech. support</source>
        <translation>failed to download app installer due to some server connection error.
Please, try again later or contact tech. support</translation>
    </message>
    <message id="wb_appupdater_new_update_text">
        <source>Would you like to start an application upgrade now?</source>
        <translation>Would you like to start an application upgrade now?</translation>
    </message>
    <message id="wb_appupdater_new_update_title">
        <source>App upgrade: </source>
        <translation>App upgrade: </translation>
    </message>
    <message id="wb_axis_title_angle">
        <source>Angle</source>
        <translation>Angle</translation>
    </message>
    <message id="wb_axis_title_distance">
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message id="wb_axis_title_frequency">
        <source>Frequency</source>
        <translation>Frequency</translation>
    </message>
    <message id="wb_axis_title_height">
        <source>Height</source>
        <translation>Height</translation>
    </message>
    <message id="wb_axis_title_level">
        <source>Level</source>
        <translation>Level</translation>
    </message>
    <message id="wb_axis_title_log_magnitude">
        <source>Power</source>
        <translation>Power</translation>
    </message>
    <message id="wb_axis_title_magnitude">
        <source>Magnitude</source>
        <translation>Magnitude</translation>
    </message>
    <message id="wb_axis_title_pressure">
        <source>Pressure</source>
        <translation>Pressure</translation>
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
        <translation>SWR</translation>
    </message>
    <message id="wb_axis_title_temperature">
        <source>Temperature</source>
        <translation>Temperature</translation>
    </message>
    <message id="wb_axis_title_time">
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message id="wb_axis_title_voltage">
        <source>Voltage</source>
        <translation>Voltage</translation>
    </message>
    <message id="wb_calib_loaded_none">
        <source>none</source>
        <translation>none</translation>
    </message>
    <message id="wb_calib_loaded_slot">
        <source>slot #</source>
        <translation>slot #</translation>
    </message>
    <message id="wb_chart_type_bex">
        <source>Bex.</source>
        <translation>Bex.</translation>
    </message>
    <message id="wb_chart_type_bex_calib">
        <source>Calibration</source>
        <translation>Calibration</translation>
    </message>
    <message id="wb_chart_type_bex_oscill">
        <source>Oscill.</source>
        <translation>Oscill.</translation>
    </message>
    <message id="wb_chart_type_bex_pressure">
        <source>Pressure</source>
        <translation>Pressure</translation>
    </message>
    <message id="wb_chart_type_bex_spectrum">
        <source>Spectr.</source>
        <translation>Spectr.</translation>
    </message>
    <message id="wb_chart_type_bex_temperature">
        <source>Temperature</source>
        <translation>Temperature</translation>
    </message>
    <message id="wb_chart_type_dtf">
        <source>DTF</source>
        <translation>DTF</translation>
    </message>
    <message id="wb_chart_type_group_delay">
        <source>Group delay</source>
        <translation>Group delay</translation>
    </message>
    <message id="wb_chart_type_imp_abs">
        <source>Imp</source>
        <translation>Imp</translation>
    </message>
    <message id="wb_chart_type_imp_im">
        <source>Im Imp</source>
        <translation>Im Imp</translation>
    </message>
    <message id="wb_chart_type_imp_re">
        <source>Re Imp</source>
        <translation>Re Imp</translation>
    </message>
    <message id="wb_chart_type_kmo_spectrum">
        <source>Spectrum</source>
        <translation>Spectrum</translation>
    </message>
    <message id="wb_chart_type_lin_mag">
        <source>Lin. mag.</source>
        <translation>Lin. mag.</translation>
    </message>
    <message id="wb_chart_type_log_mag">
        <source>Log. mag.</source>
        <translation>Log. mag.</translation>
    </message>
    <message id="wb_chart_type_loss">
        <source>Loss</source>
        <translation>Loss</translation>
    </message>
    <message id="wb_chart_type_phase">
        <source>Phase</source>
        <translation>Phase</translation>
    </message>
    <message id="wb_chart_type_polar">
        <source>Polar</source>
        <translation>Polar</translation>
    </message>
    <message id="wb_chart_type_smith">
        <source>Smith</source>
        <translation>Smith</translation>
    </message>
    <message id="wb_chart_type_switch_bex_oscill">
        <source>Oscill.</source>
        <translation>Oscill.</translation>
    </message>
    <message id="wb_chart_type_switch_bex_pressure">
        <source>Pressure</source>
        <translation>Pressure</translation>
    </message>
    <message id="wb_chart_type_switch_bex_spectrum">
        <source>Spectr.</source>
        <translation>Spectr.</translation>
    </message>
    <message id="wb_chart_type_switch_bex_temperature">
        <source>Temperature</source>
        <translation>Temperature</translation>
    </message>
    <message id="wb_chart_type_swr">
        <source>SWR</source>
        <translation>SWR</translation>
    </message>
    <message id="wb_chart_type_unwrap_phase">
        <source>Unwrap. phase</source>
        <translation>Unwrap. phase</translation>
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
        <translation>The device's firmware is too old for this application. Please, update the firmware.</translation>
    </message>
    <message id="wb_device_startup_missing_firmware_version">
        <source>The device did not report its firmware version.</source>
        <translation>The device did not report its firmware version.</translation>
    </message>
    <message id="wb_device_startup_missing_id">
        <source>The device did not report its ID. It is disconnected.</source>
        <translation>The device did not report its ID. It is disconnected.</translation>
    </message>
    <message id="wb_device_startup_missing_type_or_state">
        <source>The device did not report its type or state. It is disconnected.</source>
        <translation>The device did not report its type or state. It is disconnected.</translation>
    </message>
    <message id="wb_device_state_bootloader">
        <source>Bootloader</source>
        <translation>Bootloader</translation>
    </message>
    <message id="wb_device_state_mainapp">
        <source>Main app</source>
        <translation>Main app</translation>
    </message>
    <message id="wb_device_state_undef">
        <source>Undefined</source>
        <translation>Undefined</translation>
    </message>
    <message id="wb_dtf_distance">
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message id="wb_dtf_time">
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message id="wb_err_autoreconnect_cannot_init">
        <source>can't init auto-reconnect: last used device ID is undefined.
Please, connect it manually later.</source>
        <translation>can't init auto-reconnect: last used device ID is undefined.
Please, connect it manually later.</translation>
    </message>
    <message id="wb_err_autoreconnect_failed">
        <source>couldn't auto-reconnect to device.
Please, connect it manually later.</source>
        <translation>couldn't auto-reconnect to device.
Please, connect it manually later.</translation>
    </message>
    <message id="wb_err_calib_bad_range">
        <source>the calibration holds an invalid frequency range and cannot be stored or loaded:
start: %1 Hz, stop: %2 Hz, points: %3 (at most 1000)</source>
        <translation>the calibration holds an invalid frequency range and cannot be stored or loaded:
start: %1 Hz, stop: %2 Hz, points: %3 (at most 1000)</translation>
    </message>
    <message id="wb_err_calib_cant_create_device_dir">
        <source>failed to create dir used to store calibration files for this device at: </source>
        <translation>failed to create dir used to store calibration files for this device at: </translation>
    </message>
    <message id="wb_err_calib_cant_create_dirs">
        <source>failed to create dir used to store calibration files at: </source>
        <translation>failed to create dir used to store calibration files at: </translation>
    </message>
    <message id="wb_err_calib_cant_create_file">
        <source>failed to create calib file at: %1.
Please, check its path and try again.</source>
        <translation>failed to create calib file at: %1.
Please, check its path and try again.</translation>
    </message>
    <message id="wb_err_calib_cant_create_standards_dirs">
        <source>failed to create dir used to store standards files at: </source>
        <translation>failed to create dir used to store standards files at: </translation>
    </message>
    <message id="wb_err_calib_cant_create_table_file">
        <source>failed to load calib table file at: </source>
        <translation>failed to load calib table file at: </translation>
    </message>
    <message id="wb_err_calib_cant_open_file">
        <source>cannot open given file to load calibration data: %1.
Please, check its path and try again.</source>
        <translation>cannot open given file to load calibration data: %1.
Please, check its path and try again.</translation>
    </message>
    <message id="wb_err_calib_damaged_file">
        <source>the calibration file is damaged or incomplete and cannot be loaded</source>
        <translation>the calibration file is damaged or incomplete and cannot be loaded</translation>
    </message>
    <message id="wb_err_calib_open_unsupported_file_format">
        <source>cannot load calib data using unsupported file format: </source>
        <translation>cannot load calib data using unsupported file format: </translation>
    </message>
    <message id="wb_err_calib_save_unsupported_file_format">
        <source>cannot save calib data using unsupported file format: </source>
        <translation>cannot save calib data using unsupported file format: </translation>
    </message>
    <message id="wb_err_calib_active_vco_failed">
        <source>The instrument did not take the VCO tables of the calibration; load the calibration again.</source>
        <translation>The instrument did not take the VCO tables of the calibration; load the calibration again.</translation>
    </message>
    <message id="wb_err_calib_transfer_busy">
        <source>A calibration transfer is in progress. Try again once it has ended.</source>
        <translation>A calibration transfer is in progress. Try again once it has ended.</translation>
    </message>
    <message id="wb_err_calib_transfer_no_link">
        <source>No instrument is connected: the calibration cannot be transferred.</source>
        <translation>No instrument is connected: the calibration cannot be transferred.</translation>
    </message>
    <message id="wb_err_calib_upload_incomplete">
        <source>The calibration in slot %1 is incomplete; upload again.</source>
        <translation>The calibration in slot %1 is incomplete; upload again.</translation>
    </message>
    <message id="wb_err_calib_send_refused">
        <source>cannot write calibration of type %2 to slot %1: only a full calibration can be written, and only to a user slot (1 and above)</source>
        <translation>cannot write calibration of type %2 to slot %1: only a full calibration can be written, and only to a user slot (1 and above)</translation>
    </message>
    <message id="wb_err_calib_wrong_device">
        <source>given calibration file cannot be loaded because it was saved for another device (device ID mismatch):
Device ID: %1
File device ID: %2</source>
        <translation>given calibration file cannot be loaded because it was saved for another device (device ID mismatch):
Device ID: %1
File device ID: %2</translation>
    </message>
    <message id="wb_err_calib_wrong_format">
        <source>wrong file format. This calib file cannot be loaded:
Target format: %1
File format: %2</source>
        <translation>wrong file format. This calib file cannot be loaded:
Target format: %1
File format: %2</translation>
    </message>
    <message id="wb_err_calib_wrong_module">
        <source>wrong file module. This calib file cannot be loaded:
Target module: %1
File module: %2</source>
        <translation>wrong file module. This calib file cannot be loaded:
Target module: %1
File module: %2</translation>
    </message>
    <message id="wb_err_cant_request_os_open_appdata_folder">
        <source>Can't request OS to open application data directory.
Please, try to browse following path manually: </source>
        <translation>Can't request OS to open application data directory.
Please, try to browse following path manually: </translation>
    </message>
    <message id="wb_err_cant_write_default_settings">
        <source>default settings cannot be written</source>
        <translation>default settings cannot be written</translation>
    </message>
    <message id="wb_err_cant_write_settings">
        <source>settings cannot be written</source>
        <translation>settings cannot be written</translation>
    </message>
    <message id="wb_err_chart_type_bad">
        <source>chart type must be set</source>
        <translation>chart type must be set</translation>
    </message>
    <message id="wb_err_critical_title">
        <source>Critical error</source>
        <translation>Critical error</translation>
    </message>
    <message id="wb_err_device_calib_read_failed">
        <source>failed to read calibration from slot: %1. The calibration in use stays as it was.</source>
        <translation>failed to read calibration from slot: %1. The calibration in use stays as it was.</translation>
    </message>
    <message id="wb_err_device_empty_tq_calib_slot">
        <source>tried to request nonexistent calibration from slot: %1. Falling back to factory calibration..</source>
        <translation>tried to request nonexistent calibration from slot: %1. Falling back to factory calibration..</translation>
    </message>
    <message id="wb_err_device_empty_calib_slot">
        <source>The instrument has no calibration in slot %1. The calibration in use is kept.</source>
        <translation>The instrument has no calibration in slot %1. The calibration in use is kept.</translation>
    </message>
    <message id="wb_err_calib_grid_changed_while_measuring">
        <source>The scan grid or bandwidth changed while the standard was measured. The standard was not stored.</source>
        <translation>The scan grid or bandwidth changed while the standard was measured. The standard was not stored.</translation>
    </message>
    <message id="wb_err_through_grid_changed">
        <source>The scan range or bandwidth changed while the through was recorded. Record it again.</source>
        <translation>The scan range or bandwidth changed while the through was recorded. Record it again.</translation>
    </message>
    <message id="wb_err_through_points_unmeasured">
        <source>The through was not stored: %1 of %2 points had no valid level. Record it again.</source>
        <translation>The through was not stored: %1 of %2 points had no valid level. Record it again.</translation>
    </message>
    <message id="wb_err_failed_manager_init">
        <source>failed to init: %1.
Please, contact support.</source>
        <translation>failed to init: %1.
Please, contact support.</translation>
    </message>
    <message id="wb_err_fatal_title">
        <source>Fatal error</source>
        <translation>Fatal error</translation>
    </message>
    <message id="wb_err_load_settings_file_module_mismatch">
        <source>you were trying to load settings of another app module. You must load settings of the same app module.
Current app module: %1
Loaded app module: %2</source>
        <translation>you were trying to load settings of another app module. You must load settings of the same app module.
Current app module: %1
Loaded app module: %2</translation>
    </message>
    <message id="wb_err_load_settings_upgrade_module_mismatch">
        <source>you were trying to upgrade settings of another app module. You must load settings of the same app module</source>
        <translation>you were trying to upgrade settings of another app module. You must load settings of the same app module</translation>
    </message>
    <message id="wb_err_missing_translation_file">
        <source>missing translation file for language: </source>
        <translation>missing translation file for language: </translation>
    </message>
    <message id="wb_err_screenshot_failed">
        <source>failed to save a screenshot at path: </source>
        <translation>failed to save a screenshot at path: </translation>
    </message>
    <message id="wb_err_server_lost_connection">
        <source>lost internet connection</source>
        <translation>lost internet connection</translation>
    </message>
    <message id="wb_err_server_reply">
        <source>server has encountered an error: %1.
Please, try again later.</source>
        <translation>server has encountered an error: %1.
Please, try again later.</translation>
    </message>
    <message id="wb_err_server_request_timeout">
        <source>reply timeout</source>
        <translation>reply timeout</translation>
    </message>
    <message id="wb_err_settings_cant_create_dirs">
        <source>failed to create dirs used to save profiles at: %1.
Please, check this directory and try again.</source>
        <translation>failed to create dirs used to save profiles at: %1.
Please, check this directory and try again.</translation>
    </message>
    <message id="wb_err_settings_cant_load_manually">
        <source>given file cannot be loaded manually: </source>
        <translation>given file cannot be loaded manually: </translation>
    </message>
    <message id="wb_err_settings_cant_rewrite_current">
        <source>you were trying to rewrite 'current' preset, which is forbidden.
Please, try again and choose different name of the file.</source>
        <translation>you were trying to rewrite 'current' preset, which is forbidden.
Please, try again and choose different name of the file.</translation>
    </message>
    <message id="wb_err_settings_cant_rewrite_default">
        <source>you were trying to rewrite 'default' preset, which is forbidden.
Please, try again and choose different name of the file.</source>
        <translation>you were trying to rewrite 'default' preset, which is forbidden.
Please, try again and choose different name of the file.</translation>
    </message>
    <message id="wb_err_settings_custom_files_not_allowed">
        <source>you cannot set profile to use some custom file for its internal use: %1.
Please, contact support.</source>
        <translation>you cannot set profile to use some custom file for its internal use: %1.
Please, contact support.</translation>
    </message>
    <message id="wb_err_settings_failed_flush">
        <source>failed to write settings to given file: %1.
Please, check its directory and try again.</source>
        <translation>failed to write settings to given file: %1.
Please, check its directory and try again.</translation>
    </message>
    <message id="wb_err_settings_moved_aside">
        <source>The unusable profile was moved aside to: %1. Default settings are used instead.</source>
        <translation>The unusable profile was moved aside to: %1. Default settings are used instead.</translation>
    </message>
    <message id="wb_err_settings_not_moved_aside">
        <source>The unusable profile could not be moved aside and is left as it is: %1. Settings will not be saved until it is fixed or removed.</source>
        <translation>The unusable profile could not be moved aside and is left as it is: %1. Settings will not be saved until it is fixed or removed.</translation>
    </message>
    <message id="wb_err_settings_parsing_failed">
        <source>got an exception '%1' reading given profile: %2. This generally means something is wrong with this file.
Please, remove it and try again.</source>
        <translation>got an exception '%1' reading given profile: %2. This generally means something is wrong with this file.
Please, remove it and try again.</translation>
    </message>
    <message id="wb_err_settings_parsing_raw_failed">
        <source>got an exception '%1' reading raw YAML data.
Please, report it to tech. support.</source>
        <translation>got an exception '%1' reading raw YAML data.
Please, report it to tech. support.</translation>
    </message>
    <message id="wb_err_tr_files_lost">
        <source>translation files cannot be found. Generally it means application is 'broken'.
Please, try to reinstall it and try again.</source>
        <translation>translation files cannot be found. Generally it means application is 'broken'.
Please, try to reinstall it and try again.</translation>
    </message>
    <message id="wb_err_trace_cant_create_dirs">
        <source>failed to create dir used to store trace files at: </source>
        <translation>failed to create dir used to store trace files at: </translation>
    </message>
    <message id="wb_err_trace_cant_create_file">
        <source>cannot create given file to save trace data: %1.
Please, check its path and try again.</source>
        <translation>cannot create given file to save trace data: %1.
Please, check its path and try again.</translation>
    </message>
    <message id="wb_err_trace_cant_open_file">
        <source>cannot open given file to load trace data: %1.
Please, check its path and try again.</source>
        <translation>cannot open given file to load trace data: %1.
Please, check its path and try again.</translation>
    </message>
    <message id="wb_err_trace_open_unsupported_file_format">
        <source>cannot load trace data using unsupported file format: </source>
        <translation>cannot load trace data using unsupported file format: </translation>
    </message>
    <message id="wb_err_trace_save_unsupported_file_format">
        <source>cannot save trace data using unsupported file format: </source>
        <translation>cannot save trace data using unsupported file format: </translation>
    </message>
    <message id="wb_err_warning_title">
        <source>Warning</source>
        <translation>Warning</translation>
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
        <translation>GD:</translation>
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
        <translation>Inf.</translation>
    </message>
    <message id="wb_mark_lmag">
        <source>LMg:</source>
        <translation>LMg:</translation>
    </message>
    <message id="wb_mark_loss">
        <source>Loss:</source>
        <translation>Loss:</translation>
    </message>
    <message id="wb_mark_mag">
        <source>Mg:</source>
        <translation>Mg:</translation>
    </message>
    <message id="wb_mark_no_data">
        <source>No data.</source>
        <translation>No data.</translation>
    </message>
    <message id="wb_mark_ph">
        <source>Ph:</source>
        <translation>Ph:</translation>
    </message>
    <message id="wb_mark_resistance_short">
        <source>R:</source>
        <translation>R:</translation>
    </message>
    <message id="wb_mark_swr">
        <source>SWR:</source>
        <translation>SWR:</translation>
    </message>
    <message id="wb_mark_type_admit">
        <source>Adm. G[mS], B[mS]
L[nH] / C[pF]</source>
        <translation>Adm. G[mS], B[mS]
L[nH] / C[pF]</translation>
    </message>
    <message id="wb_mark_type_dtf_peak">
        <source>DTF Peak</source>
        <translation>DTF Peak</translation>
    </message>
    <message id="wb_mark_type_dtf_point">
        <source>DTF Point</source>
        <translation>DTF Point</translation>
    </message>
    <message id="wb_mark_type_imped">
        <source>Imp. R[Ohm], X[Ohm]
L[nH] / C[pF]</source>
        <translation>Imp. R[Ohm], X[Ohm]
L[nH] / C[pF]</translation>
    </message>
    <message id="wb_mark_type_lmag">
        <source>Log. Mag[dB], Phase[°]</source>
        <translation>Log. Mag[dB], Phase[°]</translation>
    </message>
    <message id="wb_mark_type_loss">
        <source>Loss (trace)</source>
        <translation>Loss (trace)</translation>
    </message>
    <message id="wb_mark_type_mag">
        <source>Mag, Phase[°]</source>
        <translation>Mag, Phase[°]</translation>
    </message>
    <message id="wb_mark_type_max_value">
        <source>Max.</source>
        <translation>Max.</translation>
    </message>
    <message id="wb_mark_type_min_value">
        <source>Min.</source>
        <translation>Min.</translation>
    </message>
    <message id="wb_mark_type_re_im">
        <source>Re, Im</source>
        <translation>Re, Im</translation>
    </message>
    <message id="wb_mark_type_swr">
        <source>SWR</source>
        <translation>SWR</translation>
    </message>
    <message id="wb_mark_type_trace">
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message id="wb_marktoolbox_colors_selected">
        <source>Save to file</source>
        <translation>Save to file</translation>
    </message>
    <message id="wb_menu_device_connect_tt">
        <source>Open device connection settings</source>
        <translation>Open device connection settings</translation>
    </message>
    <message id="wb_menu_do_screenshot_tt">
        <source>Do a screenshot</source>
        <translation>Do a screenshot</translation>
    </message>
    <message id="wb_menu_scan_pause_tt">
        <source>Toggle scan/pause</source>
        <translation>Toggle scan/pause</translation>
    </message>
    <message id="wb_menu_show_tt">
        <source>Toggle show/hide menu</source>
        <translation>Toggle show/hide menu</translation>
    </message>
    <message id="wb_pabout_about_qt">
        <source>About Qt</source>
        <translation>About Qt</translation>
    </message>
    <message id="wb_pabout_appversion_title">
        <source>App version: </source>
        <translation>App version: </translation>
    </message>
    <message id="wb_pabout_send_bugreport">
        <source> Send bug report</source>
        <translation> Send bug report</translation>
    </message>
    <message id="wb_pabout_support_title">
        <source>Tech. support: </source>
        <translation>Tech. support: </translation>
    </message>
    <message id="wb_pcalib_btn_create_standards">
        <source> Create calibration
 kit file</source>
        <translation> Create calibration
 kit file</translation>
    </message>
    <message id="wb_pcalib_btn_download">
        <source>Get calibration
data</source>
        <translation>Get calibration
data</translation>
    </message>
    <message id="wb_pcalib_btn_load">
        <source> Load calib
 from file</source>
        <translation> Load calib
 from file</translation>
    </message>
    <message id="wb_pcalib_btn_open_standards_dir">
        <source> Open calibration
 kit directory</source>
        <translation> Open calibration
 kit directory</translation>
    </message>
    <message id="wb_pcalib_btn_remove_all">
        <source>Remove all</source>
        <translation>Remove all</translation>
    </message>
    <message id="wb_pcalib_btn_save">
        <source> Save calib
 to file</source>
        <translation> Save calib
 to file</translation>
    </message>
    <message id="wb_pcalib_btn_upload">
        <source>Send calibration
data</source>
        <translation>Send calibration
data</translation>
    </message>
    <message id="wb_pcalib_calib_device_title">
        <source>Device&apos;s calibs</source>
        <translation>Device&apos;s calibs</translation>
    </message>
    <message id="wb_pcalib_calib_loaded_from">
        <source>Loaded from: </source>
        <translation>Loaded from: </translation>
    </message>
    <message id="wb_pcalib_calib_slot">
        <source>Preset #</source>
        <translation>Preset #</translation>
    </message>
    <message id="wb_pcalib_comb_standards_disabled">
        <source>disabled</source>
        <translation>disabled</translation>
    </message>
    <message id="wb_pcalib_kit_file">
        <source>Kit file: </source>
        <translation>Kit file: </translation>
    </message>
    <message id="wb_pcalib_label_select_standards_file">
        <source>Select file: </source>
        <translation>Select file: </translation>
    </message>
    <message id="wb_pcalib_load">
        <source>Load</source>
        <translation>Load</translation>
    </message>
    <message id="wb_pcalib_open">
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message id="wb_pcalib_short">
        <source>Short</source>
        <translation>Short</translation>
    </message>
    <message id="wb_pcalib_through">
        <source>Through</source>
        <translation>Through</translation>
    </message>
    <message id="wb_calib_factory">
        <source>Factory</source>
        <translation>Factory</translation>
    </message>
    <message id="wb_calib_kit_no_file">
        <source>no file</source>
        <translation>no file</translation>
    </message>
    <message id="wb_calib_no_data">
        <source>No calibration</source>
        <translation>No calibration</translation>
    </message>
    <message id="wb_err_cant_request_os_open_calib_standards_file">
        <source>Can&apos;t request OS to open calib standards file.
Please, try to browse following path manually: </source>
        <translation>Can&apos;t request OS to open calib standards file.
Please, try to browse following path manually: </translation>
    </message>
    <message id="wb_err_cant_request_os_open_calib_standards_folder">
        <source>Can&apos;t request OS to open calib standards directory.
Please, try to browse following path manually: </source>
        <translation>Can&apos;t request OS to open calib standards directory.
Please, try to browse following path manually: </translation>
    </message>
    <message id="wb_pgcalib_calib_load_file_filters">
        <source>All files (*);;Calibration data (*.cbinx *.cbin)</source>
        <translation>All files (*);;Calibration data (*.cbinx *.cbin)</translation>
    </message>
    <message id="wb_pgcalib_calib_save_file_filters">
        <source>All files (*);;Calibration data (*.cbinx)</source>
        <translation>All files (*);;Calibration data (*.cbinx)</translation>
    </message>
    <message id="wb_pgcalib_calib_standards_file_filters">
        <source>Calib kit (*.yaml)</source>
        <translation>Calib kit (*.yaml)</translation>
    </message>
    <message id="wb_pgcalib_create_standards_dialog_title">
        <source>Create new calib kit file</source>
        <translation>Create new calib kit file</translation>
    </message>
    <message id="wb_pgcalib_load_dialog_title">
        <source>Load calibration file for this device</source>
        <translation>Load calibration file for this device</translation>
    </message>
    <message id="wb_pgcalib_no_calib_presets">
        <source>presets are disabled</source>
        <translation>presets are disabled</translation>
    </message>
    <message id="wb_pgcalib_save_dialog_title">
        <source>Save calibration file for this device</source>
        <translation>Save calibration file for this device</translation>
    </message>
    <message id="wb_pcsan_bw">
        <source>BW:</source>
        <translation>BW:</translation>
    </message>
    <message id="wb_pcsan_cw_mode">
        <source>Continuous wave generation</source>
        <translation>Continuous wave generation</translation>
    </message>
    <message id="wb_pcsan_cw_mode_enabled">
        <source>Enabled</source>
        <translation>Enabled</translation>
    </message>
    <message id="wb_pcsan_cw_mode_value">
        <source>Value: </source>
        <translation>Value: </translation>
    </message>
    <message id="wb_pcsan_el_delay_enabled">
        <source>Enabled</source>
        <translation>Enabled</translation>
    </message>
    <message id="wb_pcsan_el_delay_title">
        <source>Electrical delay</source>
        <translation>Electrical delay</translation>
    </message>
    <message id="wb_pcsan_el_delay_value">
        <source>Value: </source>
        <translation>Value: </translation>
    </message>
    <message id="wb_pcsan_ref_resist">
        <source>Reference resistance</source>
        <translation>Reference resistance</translation>
    </message>
    <message id="wb_pcsan_ref_resist_enabled">
        <source>Enabled</source>
        <translation>Enabled</translation>
    </message>
    <message id="wb_pcsan_ref_resist_value">
        <source>Value: </source>
        <translation>Value: </translation>
    </message>
    <message id="wb_kmo_power_axis_max">
        <source>Power max (dBm):</source>
        <translation>Power max (dBm):</translation>
    </message>
    <message id="wb_kmo_power_axis_min">
        <source>Power min (dBm):</source>
        <translation>Power min (dBm):</translation>
    </message>
    <message id="wb_pcsan_rfi">
        <source>RF
input:</source>
        <translation>RF
input:</translation>
    </message>
    <message id="wb_pcsan_scan_mode">
        <source>Scan
mode:</source>
        <translation>Scan
mode:</translation>
    </message>
    <message id="wb_pcsan_scan_mode_precision">
        <source>Precision</source>
        <translation>Precision</translation>
    </message>
    <message id="wb_pcsan_scan_mode_speed">
        <source>Speed</source>
        <translation>Speed</translation>
    </message>
    <message id="wb_pgen_do_through">
        <source>Through</source>
        <translation>Through</translation>
    </message>
    <message id="wb_pgen_mode_disabled">
        <source>Disabled</source>
        <translation>Disabled</translation>
    </message>
    <message id="wb_pgen_mode_point">
        <source>Point</source>
        <translation>Point</translation>
    </message>
    <message id="wb_pgen_mode_s21">
        <source>S21</source>
        <translation>S21</translation>
    </message>
    <message id="wb_pgen_mode_title">
        <source>Mode: </source>
        <translation>Mode: </translation>
    </message>
    <message id="wb_pgen_rfo_title">
        <source>Output power: </source>
        <translation>Output power: </translation>
    </message>
    <message id="wb_pgen_target_freq_title">
        <source>Frequency: </source>
        <translation>Frequency: </translation>
    </message>
    <message id="wb_ppalette_wfall_green">
        <source>Green</source>
        <translation>Green</translation>
    </message>
    <message id="wb_ppalette_wfall_high_contrast">
        <source>High contrast</source>
        <translation>High contrast</translation>
    </message>
    <message id="wb_ppalette_wfall_standard">
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message id="wb_pplot_wfall_disabled">
        <source>Disabled</source>
        <translation>Disabled</translation>
    </message>
    <message id="wb_pplot_wfall_enabled">
        <source>Enabled</source>
        <translation>Enabled</translation>
    </message>
    <message id="wb_prendering_mode_wfall_fast">
        <source>High</source>
        <translation>High</translation>
    </message>
    <message id="wb_prendering_mode_wfall_normal">
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message id="wb_prendering_mode_wfall_very_fast">
        <source>Very high</source>
        <translation>Very high</translation>
    </message>
    <message id="wb_pscale_wfall_20_db">
        <source>20 dB</source>
        <translation>20 dB</translation>
    </message>
    <message id="wb_pscale_wfall_30_db">
        <source>30 dB</source>
        <translation>30 dB</translation>
    </message>
    <message id="wb_pscale_wfall_40_db">
        <source>40 dB</source>
        <translation>40 dB</translation>
    </message>
    <message id="wb_pscale_wfall_50_db">
        <source>50 dB</source>
        <translation>50 dB</translation>
    </message>
    <message id="wb_waterfall_palette">
        <source>Palette:</source>
        <translation>Palette:</translation>
    </message>
    <message id="wb_waterfall_plot">
        <source>Wfall:</source>
        <translation>Wfall:</translation>
    </message>
    <message id="wb_waterfall_rendering_mode">
        <source>Speed:</source>
        <translation>Speed:</translation>
    </message>
    <message id="wb_waterfall_scale">
        <source>Scale:</source>
        <translation>Scale:</translation>
    </message>
    <message id="wb_pplots_config">
        <source>Configuration:</source>
        <translation>Configuration:</translation>
    </message>
    <message id="wb_pplots_hide_traces">
        <source> Hide all</source>
        <translation> Hide all</translation>
    </message>
    <message id="wb_pplots_show_traces">
        <source> Show all</source>
        <translation> Show all</translation>
    </message>
    <message id="wb_pplots_traces_title">
        <source>Traces</source>
        <translation>Traces</translation>
    </message>
    <message id="wb_pcsan_time_avg">
        <source>Time average</source>
        <translation>Time average</translation>
    </message>
    <message id="wb_pcsan_time_avg_enabled">
        <source>Enabled</source>
        <translation>Enabled</translation>
    </message>
    <message id="wb_pcsan_time_avg_value">
        <source>Window: </source>
        <translation>Window: </translation>
    </message>
    <message id="wb_pgsettings_cant_save_preset">
        <source>preset cannot be saved to: %1.
Please, check target location</source>
        <translation>preset cannot be saved to: %1.
Please, check target location</translation>
    </message>
    <message id="wb_pgsettings_load_dialog_title">
        <source>Load preset file</source>
        <translation>Load preset file</translation>
    </message>
    <message id="wb_pgsettings_preset_file_filters">
        <source>All files (*);;Preset file (*.yaml)</source>
        <translation>All files (*);;Preset file (*.yaml)</translation>
    </message>
    <message id="wb_pgsettings_save_dialog_title">
        <source>Save preset file</source>
        <translation>Save preset file</translation>
    </message>
    <message id="wb_pgtrace_load_dialog_title">
        <source>Load trace file</source>
        <translation>Load trace file</translation>
    </message>
    <message id="wb_pgtrace_save_dialog_title">
        <source>Save trace file</source>
        <translation>Save trace file</translation>
    </message>
    <message id="wb_pgtrace_trace_hx_file_filters">
        <source>All files (*);;S11 text file (*.s1p);;S21-only text file (*.s21p);;S21 text file (*.s2p)</source>
        <translation>All files (*);;S11 text file (*.s1p);;S21-only text file (*.s21p);;S21 text file (*.s2p)</translation>
    </message>
    <message id="wb_pgtrace_trace_kmo_file_filters">
        <source>All files (*);;S11 text file (*.s1p);;S21-only text file (*.s21p);;S21 text file (*.s2p)</source>
        <translation>All files (*);;S11 text file (*.s1p);;S21-only text file (*.s21p);;S21 text file (*.s2p)</translation>
    </message>
    <message id="wb_pgtrace_trace_tq_file_filters">
        <source>All files (*);;S11 text file (*.s1p)</source>
        <translation>All files (*);;S11 text file (*.s1p)</translation>
    </message>
    <message id="wb_pscan_center">
        <source>Center:</source>
        <translation>Center:</translation>
    </message>
    <message id="wb_pscan_points">
        <source>Points:</source>
        <translation>Points:</translation>
    </message>
    <message id="wb_pscan_span">
        <source>Span:</source>
        <translation>Span:</translation>
    </message>
    <message id="wb_pscan_start">
        <source>Start:</source>
        <translation>Start:</translation>
    </message>
    <message id="wb_pscan_stop">
        <source>Stop:</source>
        <translation>Stop:</translation>
    </message>
    <message id="wb_pmain_about">
        <source>About</source>
        <translation>About</translation>
    </message>
    <message id="wb_pmain_calibration">
        <source>Calibration</source>
        <translation>Calibration</translation>
    </message>
    <message id="wb_pmain_charts">
        <source>Plots</source>
        <translation>Plots</translation>
    </message>
    <message id="wb_pmain_device">
        <source>Device</source>
        <translation>Device</translation>
    </message>
    <message id="wb_pmain_generator">
        <source>Generator</source>
        <translation>Generator</translation>
    </message>
    <message id="wb_pmain_markers">
        <source>Markers</source>
        <translation>Markers</translation>
    </message>
    <message id="wb_pmain_scan">
        <source>Scan</source>
        <translation>Scan</translation>
    </message>
    <message id="wb_pscan_params_indicator_start">
        <source>Start: </source>
        <translation>Start: </translation>
    </message>
    <message id="wb_pscan_params_indicator_stop">
        <source>Stop: </source>
        <translation>Stop: </translation>
    </message>
    <message id="wb_pscan_params_indicator_points">
        <source>Points: </source>
        <translation>Points: </translation>
    </message>
    <message id="wb_pscan_params_indicator_bw">
        <source>BW: </source>
        <translation>BW: </translation>
    </message>
    <message id="wb_pscan_params_indicator_ed">
        <source>ED</source>
        <translation>ED</translation>
    </message>
    <message id="wb_pscan_process_indicator_idle">
        <source>Idle</source>
        <translation>Idle</translation>
    </message>
    <message id="wb_pscan_process_indicator_scan">
        <source>Scanning</source>
        <translation>Scanning</translation>
    </message>
    <message id="wb_pscan_process_indicator_calib">
        <source>Calibrating</source>
        <translation>Calibrating</translation>
    </message>
    <message id="wb_pscan_process_indicator_request_calib">
        <source>Requesting calib</source>
        <translation>Requesting calib</translation>
    </message>
    <message id="wb_pscan_process_indicator_send_calib">
        <source>Sending calib</source>
        <translation>Sending calib</translation>
    </message>
    <message id="wb_pscan_process_indicator_generator">
        <source>Generator</source>
        <translation>Generator</translation>
    </message>
    <message id="wb_pmain_settings">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="wb_pmain_traces">
        <source>Traces</source>
        <translation>Traces</translation>
    </message>
    <message id="wb_pqft_settings">
        <source>VNA-QF_TEST Settings</source>
        <translation>VNA-QF_TEST Settings</translation>
    </message>
    <message id="wb_pplots_scan_channel_title">
        <source>Scan channel:</source>
        <translation>Scan channel:</translation>
    </message>
    <message id="wb_pplots_type">
        <source>Type:</source>
        <translation>Type:</translation>
    </message>
    <message id="wb_pplots_x_axis_alt_ticks">
        <source>Add X ticks</source>
        <translation>Add X ticks</translation>
    </message>
    <message id="wb_pplots_y_axis_alt_ticks">
        <source>Add Y ticks</source>
        <translation>Add Y ticks</translation>
    </message>
    <message id="wb_pgcharts_no_settings">
        <source>No settings available.</source>
        <translation>No settings available.</translation>
    </message>
    <message id="wb_pgcharts_switch_action">
        <source>Switch to </source>
        <translation>Switch to </translation>
    </message>
    <message id="wb_pgcharts_dtf_title">
        <source>Scale</source>
        <translation>Scale</translation>
    </message>
    <message id="wb_pgcharts_dtf_start">
        <source>Start: </source>
        <translation>Start: </translation>
    </message>
    <message id="wb_pgcharts_dtf_stop">
        <source>Stop: </source>
        <translation>Stop: </translation>
    </message>
    <message id="wb_pgcharts_dtf_center">
        <source>Center: </source>
        <translation>Center: </translation>
    </message>
    <message id="wb_pgcharts_dtf_span">
        <source>Span: </source>
        <translation>Span: </translation>
    </message>
    <message id="wb_pgcharts_dtf_domain">
        <source>Domain: </source>
        <translation>Domain: </translation>
    </message>
    <message id="wb_pgcharts_dtf_vf">
        <source>VF: </source>
        <translation>VF: </translation>
    </message>
    <message id="wb_pgcharts_pggrid_step_title">
        <source>Grid step</source>
        <translation>Grid step</translation>
    </message>
    <message id="wb_pgcharts_pggrid_step_value">
        <source>Value: </source>
        <translation>Value: </translation>
    </message>
    <message id="wb_pgcharts_pggrid_ref_level">
        <source>Ref level: </source>
        <translation>Ref level: </translation>
    </message>
    <message id="wb_pgcharts_loss_type">
        <source>Type: </source>
        <translation>Type: </translation>
    </message>
    <message id="wb_pgcharts_loss_length">
        <source>Value: </source>
        <translation>Value: </translation>
    </message>
    <message id="wb_pgcharts_swr_title">
        <source>SWR limit line</source>
        <translation>SWR limit line</translation>
    </message>
    <message id="wb_pgcharts_swr_value">
        <source>Value: </source>
        <translation>Value: </translation>
    </message>
    <message id="wb_pgcharts_swr_enabled">
        <source>Enabled</source>
        <translation>Enabled</translation>
    </message>
    <message id="wb_pgcharts_swr_zoom_factor_title">
        <source>Zoom factor</source>
        <translation>Zoom factor</translation>
    </message>
    <message id="wb_pgcharts_swr_zoom_factor_value">
        <source>Value: </source>
        <translation>Value: </translation>
    </message>
    <message id="wb_ptraces_btn_save_file">
        <source> Save to file</source>
        <translation> Save to file</translation>
    </message>
    <message id="wb_ptraces_btn_load_file">
        <source> Load from file</source>
        <translation> Load from file</translation>
    </message>
    <message id="wb_ptraces_btn_save_memory">
        <source> Save to memory</source>
        <translation> Save to memory</translation>
    </message>
    <message id="wb_ptraces_btn_rm_traces">
        <source> Remove traces</source>
        <translation> Remove traces</translation>
    </message>
    <message id="wb_ptrace_trace_holder_title">
        <source>Trace</source>
        <translation>Trace</translation>
    </message>
    <message id="wb_pctrace_trace_holder_off">
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message id="wb_pctrace_trace_holder_min">
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message id="wb_pctrace_trace_holder_max">
        <source>Maximum</source>
        <translation>Maximum</translation>
    </message>
    <message id="wb_pctrace_trace_holder_aver5">
        <source>Average 5</source>
        <translation>Average 5</translation>
    </message>
    <message id="wb_pctrace_trace_holder_aver10">
        <source>Average 10</source>
        <translation>Average 10</translation>
    </message>
    <message id="wb_pctrace_trace_holder_aver20">
        <source>Average 20</source>
        <translation>Average 20</translation>
    </message>
    <message id="wb_ptraces_btn_save_file_trace_holder">
        <source>Save to file</source>
        <translation>Save to file</translation>
    </message>
    <message id="wb_ptraces_btn_refresh_holder">
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message id="wb_ptrace_trace_holder_palette">
        <source>Palette:</source>
        <translation>Palette:</translation>
    </message>
    <message id="wb_pmark_add_mark_series_title">
        <source>Series:</source>
        <translation>Series:</translation>
    </message>
    <message id="wb_pmark_comb_add_mark_series_main">
        <source>main</source>
        <translation>main</translation>
    </message>
    <message id="wb_pmark_show_marks">
        <source>Show markers </source>
        <translation>Show markers </translation>
    </message>
    <message id="wb_pmark_btn_rm_marks">
        <source>Remove markers</source>
        <translation>Remove markers</translation>
    </message>
    <message id="wb_err_enter_bad_freq">
        <source>entered mark&apos;s target value in wrong format</source>
        <translation>entered mark&apos;s target value in wrong format</translation>
    </message>
    <message id="wb_marktoolbox_btn_remove_title">
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message id="wb_marktoolbox_is_mark_ref">
        <source>Reference</source>
        <translation>Reference</translation>
    </message>
    <message id="wb_marktoolbox_is_mark_delta">
        <source>Delta</source>
        <translation>Delta</translation>
    </message>
    <message id="wb_marktoolbox_is_mark_chained">
        <source>Coupled</source>
        <translation>Coupled</translation>
    </message>
    <message id="wb_marktoolbox_colors_title">
        <source>Colors</source>
        <translation>Colors</translation>
    </message>
    <message id="wb_marktoolbox_color_label_default">
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message id="wb_marktoolbox_color_label_selected">
        <source>Selected</source>
        <translation>Selected</translation>
    </message>
    <message id="wb_marktoolbox_colors_reset">
        <source>Reset color</source>
        <translation>Reset color</translation>
    </message>
    <message id="wb_marktoolbox_pick_color_default">
        <source>Pick default color</source>
        <translation>Pick default color</translation>
    </message>
    <message id="wb_marktoolbox_pick_color_selected">
        <source>Pick selected color</source>
        <translation>Pick selected color</translation>
    </message>
    <message id="wb_pqft_settings_btn_end_upper">
        <source> Start drawing
upper curve</source>
        <translation> Start drawing
upper curve</translation>
    </message>
    <message id="wb_pqft_settings_btn_start_upper">
        <source> End drawing
upper curve</source>
        <translation> End drawing
upper curve</translation>
    </message>
    <message id="wb_pqft_settings_btn_start_lower">
        <source> Start drawing
lower curve</source>
        <translation> Start drawing
lower curve</translation>
    </message>
    <message id="wb_pqft_settings_btn_end_lower">
        <source> End drawing
lower curve</source>
        <translation> End drawing
lower curve</translation>
    </message>
    <message id="wb_psettings_btn_load">
        <source> Load from file</source>
        <translation> Load from file</translation>
    </message>
    <message id="wb_psettings_btn_open_appdata">
        <source> Open application
 data directory</source>
        <translation> Open application
 data directory</translation>
    </message>
    <message id="wb_psettings_btn_open_log">
        <source> Open
 log window</source>
        <translation> Open
 log window</translation>
    </message>
    <message id="wb_psettings_btn_save">
        <source> Save to file</source>
        <translation> Save to file</translation>
    </message>
    <message id="wb_psettings_language">
        <source>Language:</source>
        <translation>Language:</translation>
    </message>
    <message id="wb_psettings_preset_title">
        <source>Preset</source>
        <translation>Preset</translation>
    </message>
    <message id="wb_psettings_theme">
        <source>Theme:</source>
        <translation>Theme:</translation>
    </message>
    <message id="wb_psettings_theme_dark">
        <source>Dark</source>
        <translation>Dark</translation>
    </message>
    <message id="wb_psettings_theme_light">
        <source>Light</source>
        <translation>Light</translation>
    </message>
    <message id="wb_psettings_theme_title">
        <source>Light</source>
        <translation>Light</translation>
    </message>
    <message id="wb_pupdate_actual_version">
        <source>Actual
version:</source>
        <translation>Actual
version:</translation>
    </message>
    <message id="wb_pupdate_btn_check">
        <source> Check for updates</source>
        <translation> Check for updates</translation>
    </message>
    <message id="wb_pupdate_btn_update">
        <source> Update firmware</source>
        <translation> Update firmware</translation>
    </message>
    <message id="wb_pupdate_current_version">
        <source>Current
version:</source>
        <translation>Current
version:</translation>
    </message>
    <message id="wb_pupdate_id">
        <source>ID: </source>
        <translation>ID: </translation>
    </message>
    <message id="wb_pgdevice_updating">
        <source>Updating..</source>
        <translation>Updating..</translation>
    </message>
    <message id="wb_pgdevice_new_update_title">
        <source>New firmware version is available</source>
        <translation>New firmware version is available</translation>
    </message>
    <message id="wb_pgdevice_new_update_text">
        <source>Would you like to update your device's firmware now?</source>
        <translation>Would you like to update your device's firmware now?</translation>
    </message>
    <message id="wb_pgdevice_erasing_firmware_title">
        <source>Notification: erasing current firmware</source>
        <translation>Notification: erasing current firmware</translation>
    </message>
    <message id="wb_pgdevice_erasing_firmware_message">
        <source>Device is erasing current firmware. Please, wait until this process finishes.</source>
        <translation>Device is erasing current firmware. Please, wait until this process finishes.</translation>
    </message>
    <message id="wb_pgdevice_reboot_app_title">
        <source>Finished updating firmware</source>
        <translation>Finished updating firmware</translation>
    </message>
    <message id="wb_pgdevice_reboot_app_text">
        <source>The device will reboot into 'application' mode.
Please, wait.</source>
        <translation>The device will reboot into 'application' mode.
Please, wait.</translation>
    </message>
    <message id="wb_pgdevice_firmware_binary_missing">
        <source>firmware binary for current device is missing on the server. 
Please, contact support.</source>
        <translation>firmware binary for current device is missing on the server. 
Please, contact support.</translation>
    </message>
    <message id="wb_pgdevice_no_update_title">
        <source>Firmware is up-to-date</source>
        <translation>Firmware is up-to-date</translation>
    </message>
    <message id="wb_pgdevice_no_update_text">
        <source>You have the latest firmware version installed.</source>
        <translation>You have the latest firmware version installed.</translation>
    </message>
    <message id="wb_pgdevice_reboot_update_title">
        <source>Notification: firmware update</source>
        <translation>Notification: firmware update</translation>
    </message>
    <message id="wb_pgdevice_reboot_update_text">
        <source>The device will reboot into 'update' mode in order to proceed.
Please, click 'Ok' and wait.</source>
        <translation>The device will reboot into 'update' mode in order to proceed.
Please, click 'Ok' and wait.</translation>
    </message>
    <message id="wb_pgdevice_update_failed_title">
        <source>Firmware update failed</source>
        <translation>Firmware update failed</translation>
    </message>
    <message id="wb_pgdevice_update_failed_text">
        <source>Update process was interrupted.
Please, check your connection and try again.</source>
        <translation>Update process was interrupted.
Please, check your connection and try again.</translation>
    </message>
    <message id="wb_window_na">
        <source>N/A</source>
        <translation>N/A</translation>
    </message>
    <message id="wb_tr_language">
        <source>English</source>
        <translation>English</translation>
    </message>
    <message id="wb_units_celcius">
        <source>°C</source>
        <translation>°C</translation>
    </message>
    <message id="wb_units_decibel">
        <source>dB</source>
        <translation>dB</translation>
    </message>
    <message id="wb_units_decibel_milli_watt">
        <source>dBm</source>
        <translation>dBm</translation>
    </message>
    <message id="wb_units_degree">
        <source>°</source>
        <translation>°</translation>
    </message>
    <message id="wb_units_exa">
        <source>E</source>
        <translation>E</translation>
    </message>
    <message id="wb_units_farad">
        <source>F</source>
        <translation>F</translation>
    </message>
    <message id="wb_units_giga">
        <source>G</source>
        <translation>G</translation>
    </message>
    <message id="wb_units_henry">
        <source>H</source>
        <translation>H</translation>
    </message>
    <message id="wb_units_hertz">
        <source>Hz</source>
        <translation>Hz</translation>
    </message>
    <message id="wb_units_kilo">
        <source>k</source>
        <translation>k</translation>
    </message>
    <message id="wb_units_mega">
        <source>M</source>
        <translation>M</translation>
    </message>
    <message id="wb_units_meter">
        <source>m</source>
        <translation>m</translation>
    </message>
    <message id="wb_units_mhz">
        <source>MHz</source>
        <translation>MHz</translation>
    </message>
    <message id="wb_units_micro">
        <source>μ</source>
        <translation>μ</translation>
    </message>
    <message id="wb_units_milli">
        <source>m</source>
        <translation>m</translation>
    </message>
    <message id="wb_units_nano">
        <source>n</source>
        <translation>n</translation>
    </message>
    <message id="wb_units_ohm">
        <source>Ohm</source>
        <translation>Ohm</translation>
    </message>
    <message id="wb_units_pascal">
        <source>Pa</source>
        <translation>Pa</translation>
    </message>
    <message id="wb_units_peta">
        <source>P</source>
        <translation>P</translation>
    </message>
    <message id="wb_units_pico">
        <source>p</source>
        <translation>p</translation>
    </message>
    <message id="wb_units_picoseconds">
        <source>ps</source>
        <translation>ps</translation>
    </message>
    <message id="wb_units_second">
        <source>s</source>
        <translation>s</translation>
    </message>
    <message id="wb_units_siemens">
        <source>S</source>
        <translation>S</translation>
    </message>
    <message id="wb_units_tera">
        <source>T</source>
        <translation>T</translation>
    </message>
    <message id="wb_units_volt">
        <source>V</source>
        <translation>V</translation>
    </message>
    <message id="wb_window_title">
        <source>Tovrek QS</source>
        <translation>Tovrek QS</translation>
    </message>
    <message id="wb_window_title_ver">
        <source>%1 ver. %2</source>
        <translation>%1 ver. %2</translation>
    </message>
    <message id="bugreport_window_title">
        <source>Send bug report</source>
        <translation>Send bug report</translation>
    </message>
    <message id="bugreport_sender_info_title">
        <source>Sender information (required)</source>
        <translation>Sender information (required)</translation>
    </message>
    <message id="bugreport_sender_info_ph">
        <source>enter your email or telegram</source>
        <translation>enter your email or telegram</translation>
    </message>
    <message id="bugreport_summary_title">
        <source>Summary (optional)</source>
        <translation>Summary (optional)</translation>
    </message>
    <message id="bugreport_btn_send">
        <source> Send</source>
        <translation> Send</translation>
    </message>
    <message id="bugreport_btn_cancel">
        <source> Cancel</source>
        <translation> Cancel</translation>
    </message>
    <message id="wb_bugreport_failed_compress">
        <source>failed to archive: %1

Error text: %2</source>
        <translation>failed to archive: %1

Error text: %2</translation>
    </message>
    <message id="wb_bugreport_failed_send">
        <source>failed to send the bug report: %1</source>
        <translation>failed to send the bug report: %1</translation>
    </message>
    <message id="logwin_window_title">
        <source>Log window</source>
        <translation>Log window</translation>
    </message>
    <message id="logwin_save_log_history_file">
        <source> Save log to file</source>
        <translation> Save log to file</translation>
    </message>
    <message id="logwin_enable_record">
        <source>Enable record</source>
        <translation>Enable record</translation>
    </message>
    <message id="logwin_clear_log_history">
        <source> Clear log</source>
        <translation> Clear log</translation>
    </message>
    <message id="wb_log_save_dialog_title">
        <source>Save log file</source>
        <translation>Save log file</translation>
    </message>
    <message id="wb_log_file_filters">
        <source>All files (*);;Log file (*.log)</source>
        <translation>All files (*);;Log file (*.log)</translation>
    </message>
    <message id="wb_err_log_cant_create_file">
        <source>failed to create log file at: </source>
        <translation>failed to create log file at: </translation>
    </message>
</context>
</TS>
