/*
 * Fills the registry's strings from the loaded translation. slotRetranslate looks each base text
 * up by its id, then builds the compound units by joining a prefix and a base unit, so loading a
 * new language changes both at once. init only logs a step and always succeeds; the strings stay
 * empty until slotRetranslate first runs.
 */
#include "core/managers/TranslateRegistry.h"

#include "core/common/Utility.h"

namespace ZCore::LM {

// The name under which this registry's log lines appear.
QString TranslateRegistry::tag() const
{
    return QStringLiteral("TranslateRegistry");
}

bool TranslateRegistry::init()
{
    Utility::logStep(tag(), "ZCore::LM::TranslateRegistry::init");
    return true;
}

void TranslateRegistry::slotRetranslate()
{
    // Base texts come first: the compound units below are built from them and would otherwise pick
    // up the previous language or empty strings.
    units_pico = qtTrId("wb_units_pico");
    units_nano = qtTrId("wb_units_nano");
    units_micro = qtTrId("wb_units_micro");
    units_milli = qtTrId("wb_units_milli");
    units_kilo = qtTrId("wb_units_kilo");
    units_mega = qtTrId("wb_units_mega");
    units_giga = qtTrId("wb_units_giga");
    units_tera = qtTrId("wb_units_tera");
    units_peta = qtTrId("wb_units_peta");
    units_exa = qtTrId("wb_units_exa");
    units_celcius = qtTrId("wb_units_celcius");
    units_decibel = qtTrId("wb_units_decibel");
    units_decibel_milli_watt = qtTrId("wb_units_decibel_milli_watt");
    units_degree = qtTrId("wb_units_degree");
    units_farad = qtTrId("wb_units_farad");
    units_henry = qtTrId("wb_units_henry");
    units_hertz = qtTrId("wb_units_hertz");
    units_meter = qtTrId("wb_units_meter");
    units_ohm = qtTrId("wb_units_ohm");
    units_pascal = qtTrId("wb_units_pascal");
    units_second = qtTrId("wb_units_second");
    units_siemens = qtTrId("wb_units_siemens");
    units_volt = qtTrId("wb_units_volt");

    // Prefix and unit are joined with no space: if the prefix translates to "k" and the unit to
    // "Hz", this gives "kHz"; a language that spaces or orders them differently cannot change that
    // through its translations.
    units_kilo_hertz = units_kilo + units_hertz;
    units_mega_hertz = units_mega + units_hertz;
    units_giga_hertz = units_giga + units_hertz;
    units_nano_henry = units_nano + units_henry;
    units_micro_henry = units_micro + units_henry;
    units_pico_farad = units_pico + units_farad;
    units_nano_farad = units_nano + units_farad;
    units_milli_siemens = units_milli + units_siemens;
    // The slash itself is not translated; only its two sides are.
    units_decibel_per_meter = units_decibel + QStringLiteral("/") + units_meter;
    units_pico_second = units_pico + units_second;
    units_nano_second = units_nano + units_second;
    units_milli_volt = units_milli + units_volt;
    units_milli_pascal = units_milli + units_pascal;

    axis_title_angle = qtTrId("wb_axis_title_angle");
    axis_title_distance = qtTrId("wb_axis_title_distance");
    axis_title_frequency = qtTrId("wb_axis_title_frequency");
    axis_title_height = qtTrId("wb_axis_title_height");
    axis_title_level = qtTrId("wb_axis_title_level");
    axis_title_log_magnitude = qtTrId("wb_axis_title_log_magnitude");
    axis_title_magnitude = qtTrId("wb_axis_title_magnitude");
    axis_title_pressure = qtTrId("wb_axis_title_pressure");
    axis_title_resistance_short = qtTrId("wb_axis_title_resistance_short");
    axis_title_s21 = qtTrId("wb_axis_title_s21");
    axis_title_swr = qtTrId("wb_axis_title_swr");
    axis_title_temperature = qtTrId("wb_axis_title_temperature");
    axis_title_time = qtTrId("wb_axis_title_time");
    axis_title_voltage = qtTrId("wb_axis_title_voltage");
    // Copied after axis_title_time is set, so it equals that title after every retranslation.
    axis_title_time_copy = axis_title_time;

    // Marker and complex-part labels, each looked up by its own id like the base texts.
    mark_adm_b = qtTrId("wb_mark_adm_b");
    mark_adm_g = qtTrId("wb_mark_adm_g");
    mark_cap_c = qtTrId("wb_mark_cap_c");
    complex_imag = qtTrId("wb_complex_imag");
    complex_real = qtTrId("wb_complex_real");
    mark_group_delay = qtTrId("wb_mark_group_delay");
    mark_imp_r = qtTrId("wb_mark_imp_r");
    mark_imp_x = qtTrId("wb_mark_imp_x");
    mark_ind_l = qtTrId("wb_mark_ind_l");
    mark_mag = qtTrId("wb_mark_mag");
    mark_lmag = qtTrId("wb_mark_lmag");
    mark_loss = qtTrId("wb_mark_loss");
    mark_ph = qtTrId("wb_mark_ph");
    mark_resistance_short = qtTrId("wb_mark_resistance_short");
    mark_swr = qtTrId("wb_mark_swr");
    mark_inf = qtTrId("wb_mark_inf");
    mark_no_data = qtTrId("wb_mark_no_data");
}

} // namespace ZCore::LM
