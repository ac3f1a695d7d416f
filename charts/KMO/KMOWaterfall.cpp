/*
 * Draws the waterfall below a spectrum chart. Each update shrinks the chart to the waterfall
 * height and shifts the image down by the speed's rows. It paints the sweep's levels as coloured
 * blocks in row 1 and copies that row into the other new rows. One scene item shows the image at
 * the chart's bottom edge. Frequencies map onto the scene columns of the chart's plot area, and
 * levels map onto a palette measured from the sweep's lowest level. Warning throttling and the
 * periodic time stamp come from the clock that every view shares.
 */
#include "charts/KMO/KMOWaterfall.h"

#include "charts/KMO/KMOWaterfallClock.h"
#include "charts/KMO/KMOWaterfallPicture.h"
#include "core/common/Utility.h"

#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPainter>
#include <QTime>
#include <QtCharts/QChart>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace ZChart::KMO {

namespace {

// Starting values of the minimum and maximum search in update.
constexpr float KMO_WF_MAX_FREQ = 12000.0f;
constexpr float KMO_WF_LOWEST_FREQ = -3.4028235e38f;
constexpr float KMO_WF_MAX_LEVEL = 150.0f;
constexpr int KMO_WF_SPANS[] = {20, 30, 40, 50};
const QRgb KMO_WF_MARGIN_RGB = qRgb(0, 0, 1);
constexpr int KMO_WF_STAMP_X = 5;
constexpr int KMO_WF_STAMP_BASELINE = 15;

} // namespace

KMOWaterfall::~KMOWaterfall()
{
    removePictures();
}

void KMOWaterfall::setScale(quint8 scale)
{
    _scale = scale;
    // Example: scale 1 gives a span of 30, and scale 7 falls to the last entry, 50.
    _level_span = scale < 3 ? KMO_WF_SPANS[scale] : KMO_WF_SPANS[3];
}

void KMOWaterfall::setChartHeight(int chart_height)
{
    _chart_full_height = chart_height;
    // An integer half: a chart of 601 pixels gives a waterfall of 300 rows, and update then
    // shrinks the chart to that height.
    _waterfall_height = chart_height / 2;
}

int KMOWaterfall::rowsPerStep() const
{
    // A speed outside 0..2 runs at the slowest step, 1 row.
    return _speed < 3 ? ROWS_PER_STEP[_speed] : ROWS_PER_STEP[0];
}

void KMOWaterfall::removePictures()
{
    // The item is deleted only while its scene lives. The QPointer turns null once the scene is
    // gone, and the scene has then deleted its items itself.
    if (_picture && _scene) {
        _scene->removeItem(_picture);
        delete _picture;
    }
    _picture = nullptr;
}

void KMOWaterfall::shiftDown(int n)
{
    const int h = _image.height();
    const qsizetype row_bytes = _image.bytesPerLine();
    uchar* bits = _image.bits();
    // memmove because source and target overlap. Example: h = 10 and n = 3 move rows 0..6 to rows
    // 3..9 and blacken rows 0..2, while any n of h or more only blackens all h rows.
    const int kept = std::max(0, h - n);
    if (kept > 0)
        std::memmove(bits + qsizetype(h - kept) * row_bytes, bits, size_t(kept) * size_t(row_bytes));
    const int cleared = std::min(n, h);
    auto* top = reinterpret_cast<QRgb*>(bits);
    // The fill counts pixels: the cleared rows' bytes over the four bytes of a QRgb.
    std::fill(top, top + qsizetype(cleared) * row_bytes / qsizetype(sizeof(QRgb)), qRgb(0, 0, 0));
}

void KMOWaterfall::showPicture(QGraphicsScene* scene, int y)
{
    // A different scene gets a new item, and the old item leaves the scene it was in.
    if (_picture && _scene != scene)
        removePictures();
    if (!_picture) {
        // The item keeps a pointer to the member _image, so it still reaches the image after
        // update reassigns it, and fitImage takes up the new size.
        _picture = new KMOWaterfallPicture(&_image);
        scene->addItem(_picture);
        _scene = scene;
    }
    _picture->fitImage();
    _picture->setPos(0, y);
    _picture->update();
}

void KMOWaterfall::plotColumns(const QtCharts::QChart* chart, int w, float& left, float& right)
{
    // The picture stands at x = 0 of the scene, under the chart.
    const QRectF plot = chart->mapRectToScene(chart->plotArea());
    // The plot area counts only when it is non-empty and lies within 0..w, so its columns are
    // pixels of the picture.
    if (plot.width() > 0.0 && plot.left() >= 0.0 && plot.right() <= qreal(w)) {
        left = float(plot.left());
        right = float(plot.right());
        return;
    }
    // A chart not laid out yet has no plot area: the fixed margins.
    left = float(LEFT_MARGIN);
    // Example: w = 600 gives columns 92 to 558.
    right = float(w - RIGHT_MARGIN - 1);
}

void KMOWaterfall::warn(const QString& text) const
{
    ZCore::Utility::logLine(_log_tag, QtWarningMsg, text);
}

void KMOWaterfall::update(QtCharts::QChart* chart, const QVector<ZData::KMO::DS::KMOScanPoint>& points,
                          int enabled)
{
    if (points.isEmpty() || !chart)
        return;
    const int w = int(chart->size().width());
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    // Any value other than 1 turns the waterfall off: the item goes, and the chart takes back its
    // full height.
    if (enabled != 1) {
        removePictures();
        chart->resize(w, _chart_full_height);
        return;
    }
    const int h = _waterfall_height;
    chart->resize(w, h);
    // The image is remade in black only when the width or the waterfall height changed; otherwise
    // the earlier rows keep scrolling.
    if (_image.width() != w || _image.height() != h) {
        // Opaque pixels: the picture paints as a plain copy.
        _image = QImage(std::max(w, 0), std::max(h, 0), QImage::Format_RGB32);
        _image.fill(Qt::black);
        if (w <= 0 || h <= 0) {
            warn(QStringLiteral("Invalid waterfall image size: width=%1, height=%2").arg(w).arg(h));
            return;
        }
    }

    // One pass finds the frequency bounds and the lowest level, which is the base the colours are
    // measured from.
    float fmin = KMO_WF_MAX_FREQ;
    float fmax = KMO_WF_LOWEST_FREQ;
    float pmin = KMO_WF_MAX_LEVEL;
    for (const auto& point : points) {
        fmin = std::min(fmin, point.freq);
        fmax = std::max(fmax, point.freq);
        pmin = std::min(pmin, point.level);
    }
    KMOWaterfallClock& clock = KMOWaterfallClock::instance();
    // A sweep of a single frequency ends here, and so does one whose frequencies are all NaN,
    // since the bounds then keep their starting values.
    if (!(fmax > fmin)) {
        // A zero span repeats at every sweep of every view: once per interval is enough.
        if (clock.takeRangeWarningTurn())
            warn(QStringLiteral("Invalid frequency range: minFreq=%1, maxFreq=%2").arg(fmin).arg(fmax));
        return;
    }

    // Row 0 stays black; a picture lower than the step paints what fits.
    const int rows = std::min(rowsPerStep(), h - 1);
    shiftDown(rowsPerStep());
    // This starts the timer for takeWarningTurn, so an out-of-range warning can come only after
    // the interval has passed since the first step of any view.
    clock.startWarningTimerOnce();

    float left = 0.0f;
    float right = 0.0f;
    plotColumns(chart, w, left, right);
    // Clamped so that a plot edge at w, or a fallback edge beyond it, still indexes inside the
    // row.
    const int last_col = std::min(int(right), w - 1);
    // The blocks go into row 1; the other new rows are copies of it.
    auto* first_row = rows > 0 ? reinterpret_cast<QRgb*>(_image.scanLine(1)) : nullptr;
    bool painted = false;
    int out_of_range = 0;
    for (const auto& point : points) {
        // Example: a sweep of 100..200 on columns 92..558 puts 150 at column 325, and the block
        // fills columns 325..333 unless the row ends first.
        const float column = (point.freq - fmin) / (fmax - fmin) * (right - left) + left;
        // An infinite frequency counts as out of range rather than reach the int cast.
        if (!std::isfinite(column) || column < left || column > right) {
            ++out_of_range;
            continue;
        }
        // With no new row, the points are only counted for the warning.
        if (!first_row)
            continue;
        const int x = std::min(int(column), last_col);
        const QRgb color = waterfallColor(point.level, pmin, _level_span).rgba();
        std::fill(first_row + x, first_row + std::min(x + BLOCK_WIDTH, w), color);
        painted = true;
    }
    // The margin colour goes right of the last column after the blocks, so a block reaching past
    // the plot's edge is cut there. The copy then fills rows 2..rows with the same sweep.
    if (painted) {
        std::fill(first_row + last_col + 1, first_row + w, KMO_WF_MARGIN_RGB);
        for (int row = 2; row <= rows; ++row)
            std::copy(first_row, first_row + w, reinterpret_cast<QRgb*>(_image.scanLine(row)));
    }
    if (out_of_range > 0 && clock.takeWarningTurn())
        warn(QStringLiteral("Waterfall: %1 points had out-of-range X; skipped").arg(out_of_range));

    // Every STAMP_PERIOD-th step, counted over all views, writes the clock time near the top;
    // later shifts carry it down with the rows.
    if (clock.countStep()) {
        QPainter painter(&_image);
        painter.setPen(Qt::white);
        painter.drawText(KMO_WF_STAMP_X, KMO_WF_STAMP_BASELINE,
                         QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    }

    // The picture stands right below the shrunken chart, at y = h.
    if (QGraphicsScene* scene = chart->scene())
        showPicture(scene, h);
    else
        removePictures();
}

QColor KMOWaterfall::waterfallColor(float level, float sweep_min, int span) const
{
    // The level becomes v in 0..1 over the span above the sweep's minimum, and NaN becomes 0.
    // Example: level -60, minimum -90 and span 40 give v = 0.75, so red 191 and blue 63.
    float v = (level - sweep_min) / float(span);
    if (v > 1.0f)
        v = 1.0f;
    if (!(v >= 0.0f))
        v = 0.0f;
    const double vd = double(v);
    const int red_high = int(255.0f * v);
    const int blue_high = int(255.0f * (1.0f - v));
    const int green_mid = int(579.5454545454545 * vd);
    const int yellow = int(425 * vd);
    // Palette 1 is black up to 0.28, where the default ramps up blue; above that, both go green,
    // then yellow, then red mixed with blue. Palette 2 is black below 0.28 and green rising with v
    // above it. Any other value takes the default.
    switch (_palette) {
    case 1:
        if (vd <= 0.28)
            return QColor(0, 0, 0);
        if (vd <= 0.44)
            return QColor(0, green_mid, 0);
        if (vd < 0.6)
            return QColor(yellow, yellow, 0);
        return QColor(red_high, 0, blue_high);
    case 2:
        if (vd < 0.28)
            return QColor(0, 0, 0);
        return QColor(0, red_high, 0);
    default:
        if (vd <= 0.28)
            return QColor(0, 0, int(910.7142857142857 * vd));
        if (vd < 0.44)
            return QColor(0, green_mid, 0);
        if (vd < 0.6)
            return QColor(yellow, yellow, 0);
        return QColor(red_high, 0, blue_high);
    }
}

} // namespace ZChart::KMO
