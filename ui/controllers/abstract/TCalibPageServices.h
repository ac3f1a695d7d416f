#pragma once

#include "core/common/EnumPrinter.h"
#include "core/services/abstract/ACalibTransfer.h"
#include "ui/controllers/abstract/APgCalibController.h"
#include "ui/controllers/abstract/ZConnectionList.h"

#include <QString>
#include <type_traits>
#include <utility>

namespace ZData::Abstract {
class ACalibAdjust;
}

namespace Controller::Abstract {

// What the calibration page does through its mode's calibration service, its records, kit holder, store
// and transfer. Every call copes with a service that is missing or unloaded.
class ICalibPageServices {
public:
    virtual ~ICalibPageServices() = default;

    // Of the active calibration: where it came from, the kit it was made with.
    virtual QString sourceText() const = 0;
    virtual QString activeKitName() const = 0;
    // Whether the calibration the standards are measured into holds the standard.
    virtual bool isMeasured(int calib_type) const = 0;
    virtual QString typeName(int calib_type) const = 0;
    virtual ZData::Abstract::ACalibAdjust* calibAdjust() const = 0;
    // The file of the loaded kit; empty without one.
    virtual QString loadedKitPath() const = 0;
    // The connected instrument's calibration folder.
    virtual QString deviceDir() const = 0;
    virtual void setupCalibration(int calib_type) = 0;
    virtual void removeCalibration(int calib_type) = 0;
    virtual void resetCalibration() = 0;
    virtual void readCalibrationFile(const QString& path) = 0;
    virtual void saveCalibrationFile(const QString& path) = 0;
    // Reads the preset slot into the application, or writes the active calibration into it.
    virtual void transferSlot(quint16 slot, bool send) = 0;
    // Whether a transfer sequence runs.
    virtual bool isTransferBusy() const = 0;
    // The transfer of the service's current load to the page's slots.
    virtual void connectTransfer(APgCalibController* page, ZConnectionList& connections) const = 0;
};

// The adapter for a mode's calibration service Calib, whose calibration types print as TypeEnum.
template <typename Calib, typename TypeEnum> class TCalibPageServices : public ICalibPageServices {
public:
    explicit TCalibPageServices(Calib* calib) : _calib(calib) {}

    QString sourceText() const override
    {
        const auto* data = _calib ? _calib->getCalibData() : nullptr;
        return data ? data->getSourceText() : QString();
    }
    QString activeKitName() const override
    {
        const auto* data = _calib ? _calib->getCalibData() : nullptr;
        return data ? data->getStandardsFilePath() : QString();
    }
    bool isMeasured(int calib_type) const override
    {
        const auto* data = _calib ? _calib->getMeasuredData() : nullptr;
        return data && data->hasCalibrationType(quint8(calib_type));
    }
    QString typeName(int calib_type) const override
    {
        return EnumPrinter::toString<TypeEnum>(static_cast<TypeEnum>(calib_type));
    }
    ZData::Abstract::ACalibAdjust* calibAdjust() const override
    {
        return _calib ? _calib->getCalibAdjust() : nullptr;
    }
    QString loadedKitPath() const override
    {
        const auto* adjust = _calib ? _calib->getCalibAdjust() : nullptr;
        const auto* kit = adjust ? adjust->getStandards() : nullptr;
        return kit ? kit->file_path : QString();
    }
    QString deviceDir() const override
    {
        const auto* store = _calib ? _calib->getCalibStore() : nullptr;
        return store ? store->getDeviceDir() : QString();
    }
    void setupCalibration(int calib_type) override
    {
        if (_calib)
            _calib->setupCalibration(quint8(calib_type));
    }
    void removeCalibration(int calib_type) override
    {
        if (_calib)
            _calib->removeCalibration(quint8(calib_type));
    }
    void resetCalibration() override
    {
        if (_calib)
            _calib->resetCalibration();
    }
    void readCalibrationFile(const QString& path) override
    {
        if (_calib)
            _calib->readCalibrationFile(path);
    }
    void saveCalibrationFile(const QString& path) override
    {
        if (_calib)
            _calib->saveCalibrationFile(path);
    }
    void transferSlot(quint16 slot, bool send) override
    {
        Transfer* transfer = _calib ? _calib->getCalibTransfer() : nullptr;
        if (!transfer)
            return;
        transfer->setPreset(slot);
        if (!send)
            transfer->initRequestCalibData();
        else if constexpr (HasSend<Transfer>::value)
            transfer->initSendCalibData();
    }
    bool isTransferBusy() const override
    {
        const Transfer* transfer = _calib ? _calib->getCalibTransfer() : nullptr;
        return transfer && transfer->isBusy();
    }
    void connectTransfer(APgCalibController* page, ZConnectionList& connections) const override
    {
        Transfer* transfer = _calib ? _calib->getCalibTransfer() : nullptr;
        if (!transfer)
            return;
        connections << QObject::connect(transfer, &ZData::Abstract::ACalibTransfer::signalSequenceStarted,
                                        page, &APgCalibController::slotTransferStarted);
        connections << QObject::connect(transfer, &ZData::Abstract::ACalibTransfer::signalSequenceEnded, page,
                                        [page] { page->slotTransferEnded(); });
        connections << QObject::connect(transfer, &Transfer::signalInitRequestCalibData, page,
                                        &APgCalibController::slotInitRequestCalibData);
        connections << QObject::connect(transfer, &Transfer::signalFinishedRequestCalibData, page,
                                        &APgCalibController::slotFinishedRequestCalibData);
        if constexpr (HasSend<Transfer>::value) {
            connections << QObject::connect(transfer, &Transfer::signalInitSendCalibData, page,
                                            &APgCalibController::slotInitSendCalibData);
            connections << QObject::connect(transfer, &Transfer::signalFinishedSendCalibData, page,
                                            &APgCalibController::slotFinishedSendCalibData);
        }
    }

private:
    using Transfer = std::remove_pointer_t<decltype(std::declval<Calib&>().getCalibTransfer())>;

    // Whether the mode writes calibrations into the instrument's slots.
    template <typename T, typename = void> struct HasSend : std::false_type {
    };
    template <typename T>
    struct HasSend<T, std::void_t<decltype(&T::initSendCalibData), decltype(&T::signalFinishedSendCalibData)>>
        : std::true_type {
    };

    Calib* _calib = nullptr;
};

} // namespace Controller::Abstract
