#pragma once

#include "core/common/IFactoryMethod.h"

namespace ZData::QFT {
class SQFTDataScan;
}

namespace ZChart::QFT {

class ZQFTChartView;

// The data scan service of the test class's preset; null when that preset has none.
ZData::QFT::SQFTDataScan* testModeDataScan();

// Frequency axis in MHz over the test scan's range, level axis as given.
class QFTChartAxesTransformer : public ZCore::IFactoryMethod {
public:
    explicit QFTChartAxesTransformer(ZQFTChartView* chart_view);

    // Resolves the test-mode data scan.
    void initFactoryMethods() override;

    // Label formats, and the X range from the scan's start to its stop; the Y range is kept.
    void setupAxesFormat();
    // "Frequency (MHz)" and "Level" in the current language.
    void setupAxesTitles();

private:
    ZData::QFT::SQFTDataScan* _qft_ds = nullptr;
    ZQFTChartView* _chart_view;
};

} // namespace ZChart::QFT
