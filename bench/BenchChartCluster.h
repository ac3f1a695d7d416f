#pragma once

// Renders a cluster of four chart views into one image, two by two, each into a width x height cell.
#include <QImage>
#include <QPainter>
#include <QRect>
#include <benchmark/benchmark.h>

namespace BenchChartCluster {

// view_at(k) gives view k (0 .. 3), a QGraphicsView or anything else that renders into a painter.
template <typename ViewAt> void render(QImage& image, int width, int height, ViewAt view_at)
{
    QPainter painter(&image);
    for (int k = 0; k < 4; ++k)
        view_at(k).render(&painter, QRect((k % 2) * width, (k / 2) * height, width, height));
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
}

} // namespace BenchChartCluster
