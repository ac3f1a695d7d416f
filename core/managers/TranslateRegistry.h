/*
 * Declares the single registry of translated unit, axis-title and marker strings. Only TSingleton,
 * a friend, can construct it, and its IInitializable init loads nothing. The public fields are
 * plain strings; slotRetranslate rewrites all of them together, so a reader sees empty strings
 * until that slot has run once.
 */
#pragma once

#include "core/common/IInitializable.h"
#include "core/common/TSingleton.h"

#include <QObject>
#include <QString>

namespace ZCore::LM {

// Translated unit, axis and marker texts that charts and markers read many times per sweep;
// rebuilt whenever a language is loaded.
class TranslateRegistry : public QObject, public TSingleton<TranslateRegistry>, public IInitializable {
    Q_OBJECT
    friend class TSingleton<TranslateRegistry>;

public:
    QString tag() const override;
    bool init() override;

    // Base units and prefixes, each looked up by its own id.
    QString units_pico;
    QString units_nano;
    QString units_micro;
    QString units_milli;
    QString units_kilo;
    QString units_mega;
    QString units_giga;
    QString units_tera;
    QString units_peta;
    QString units_exa;
    QString units_celcius;
    QString units_decibel;
    QString units_decibel_milli_watt;
    QString units_degree;
    QString units_farad;
    QString units_henry;
    QString units_hertz;
    QString units_meter;
    QString units_ohm;
    QString units_pascal;
    QString units_second;
    QString units_siemens;
    QString units_volt;

    // Derived fields: slotRetranslate builds them from the base units above rather than looking
    // them up, so they are valid only once those are set.
    QString units_kilo_hertz;
    QString units_mega_hertz;
    QString units_giga_hertz;
    QString units_nano_henry;
    QString units_micro_henry;
    QString units_pico_farad;
    QString units_nano_farad;
    QString units_milli_siemens;
    QString units_decibel_per_meter;
    QString units_pico_second;
    QString units_nano_second;
    QString units_milli_volt;
    QString units_milli_pascal;

    QString axis_title_angle;
    QString axis_title_distance;
    QString axis_title_frequency;
    QString axis_title_height;
    QString axis_title_level;
    QString axis_title_log_magnitude;
    QString axis_title_magnitude;
    QString axis_title_pressure;
    QString axis_title_resistance_short;
    QString axis_title_s21;
    QString axis_title_swr;
    QString axis_title_temperature;
    QString axis_title_time;
    QString axis_title_voltage;
    // Always set equal to axis_title_time by slotRetranslate.
    QString axis_title_time_copy;

    QString mark_adm_b;
    QString mark_adm_g;
    QString mark_cap_c;
    QString complex_imag;
    QString complex_real;
    QString mark_group_delay;
    QString mark_imp_r;
    QString mark_imp_x;
    QString mark_ind_l;
    QString mark_mag;
    QString mark_lmag;
    QString mark_loss;
    QString mark_ph;
    QString mark_resistance_short;
    QString mark_swr;
    QString mark_inf;
    QString mark_no_data;

public slots:
    // Must be connected to whatever announces a language change; nothing in this class calls it.
    void slotRetranslate();

private:
    // Private, so the instance can only come from TSingleton.
    TranslateRegistry() = default;
};

} // namespace ZCore::LM
