#pragma once

#include "core/services/kmo/ds/KMOScanPoint.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QVector>

class QGraphicsScene;

namespace QtCharts {
class QChart;
}

namespace ZChart::KMO {

class KMOWaterfallPicture;

// The waterfall picture under one spectrum chart: each step shifts the picture down by the rows of the
// speed and paints the new sweep's levels as coloured blocks in the new rows, the sweep's frequencies
// spread over the columns of the chart's plot area. The image is shifted in place
// and shown by one scene item that lasts while the waterfall is on, so a step costs a move of the rows and
// the blocks of the new rows, whatever the window's size.
class KMOWaterfall {
public:
    static constexpr int LEFT_MARGIN = 92;
    static constexpr int RIGHT_MARGIN = 41;
    static constexpr int BLOCK_WIDTH = 9;
    // Rows per step by speed 0, 1, 2.
    static constexpr int ROWS_PER_STEP[] = {1, 5, 25};

    KMOWaterfall() = default;
    ~KMOWaterfall();
    KMOWaterfall(const KMOWaterfall&) = delete;
    KMOWaterfall& operator=(const KMOWaterfall&) = delete;

    // One step on the chart; only a switch of 1 shows the waterfall.
    void update(QtCharts::QChart* chart, const QVector<ZData::KMO::DS::KMOScanPoint>& points, int enabled);
    QColor waterfallColor(float level, float sweep_min, int span) const;

    void setLogTag(const QString& tag) { _log_tag = tag; }
    void setEnabled(int value) { _enabled = value; }
    int enabled() const { return _enabled; }
    void setPalette(quint8 palette) { _palette = palette; }
    quint8 palette() const { return _palette; }
    void setSpeed(quint8 speed) { _speed = speed; }
    quint8 speed() const { return _speed; }
    // 0..3: 20, 30, 40, 50 dB; other values 50 dB.
    void setScale(quint8 scale);
    quint8 scale() const { return _scale; }
    int levelSpan() const { return _level_span; }

    // From the chart height at a resize.
    void setChartHeight(int chart_height);
    int waterfallHeight() const { return _waterfall_height; }
    int chartFullHeight() const { return _chart_full_height; }

    const QImage& image() const { return _image; }
    int pictureCount() const { return _picture ? 1 : 0; }

private:
    int rowsPerStep() const;
    // Moves the rows down by n in place; the n top rows become black.
    void shiftDown(int n);
    // The picture at (0, y) in the scene, made when it is not there yet; the scene repaints it.
    void showPicture(QGraphicsScene* scene, int y);
    void removePictures();
    // The columns the frequencies map to, as scene x: those of the chart's plot area, so that a line stands
    // under the chart's point of its frequency at any size.
    static void plotColumns(const QtCharts::QChart* chart, int w, float& left, float& right);
    void warn(const QString& text) const;

    QString _log_tag;
    QImage _image;
    KMOWaterfallPicture* _picture = nullptr;
    // The scene deletes the picture when it goes first.
    QPointer<QGraphicsScene> _scene;
    int _enabled = 0;
    quint8 _palette = 0;
    int _waterfall_height = 0;
    int _chart_full_height = 0;
    quint8 _speed = 0;
    quint8 _scale = 0;
    int _level_span = 20;
};

} // namespace ZChart::KMO
