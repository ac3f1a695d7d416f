#pragma once

#include "core/managers/MLocalization.h"

#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"

#include <QDataStream>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace TqsTest {

// A text as calibration files store it: byte count, then UTF-16 little-endian.
inline QByteArray calibFileText(const QString& text)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << text;
    return bytes;
}

// What the calibration file tests of both vector modes share: a folder for the files, a calibration
// service stand-in (THost, built on the folder, with its kit holder as `adjust`), the formatter on it,
// the recorded warning boxes and a log capture. The test class calls setUpBoxes from initTestCase,
// setUpFixture from init and tearDownFixture from cleanup.
template <typename THost, typename TFormatter> class CalibFileFixture {
protected:
    QTemporaryDir m_dir;
    RecordingBoxPresenter* m_boxes = nullptr;
    std::unique_ptr<THost> m_host;
    std::unique_ptr<TFormatter> m_formatter;
    std::unique_ptr<LogCapture> m_log;

    QString path(const QString& name) const { return m_dir.path() + "/" + name; }

    void setUpBoxes()
    {
        auto& localization = ZCore::MLocalization::instance();
        localization.loadLanguage(localization.trFilePath("en"));
        m_boxes = RecordingBoxPresenter::install();
    }

    void setUpFixture()
    {
        m_boxes->clear();
        m_log = std::make_unique<LogCapture>();
        m_host = std::make_unique<THost>(m_dir.path());
        m_formatter = std::make_unique<TFormatter>(m_host.get());
    }

    void tearDownFixture()
    {
        // A box still on its way belongs to this test, not to the next one.
        QTest::qWait(0);
        m_log.reset();
    }

    // Installs a kit file in the standards folder and loads it.
    void loadKit(const QString& file_name)
    {
        const QString kit = m_host->adjust.getStandardsDir() + "/" + file_name;
        QVERIFY(m_host->adjust.createStandardsFile(kit));
        QVERIFY(m_host->adjust.loadStandardsFile(kit));
    }

    // One warning box; the log names who raised it ("<tag> >> <text>"), the box shows the text.
    void expectBox(const QString& tagged)
    {
        // The box opens once the reading code has returned.
        QTRY_COMPARE_WITH_TIMEOUT(m_boxes->count(), 1, 2000);
        QCOMPARE(m_boxes->last().icon, QMessageBox::Warning);
        QCOMPARE(m_boxes->last().text, tagged.mid(tagged.indexOf(">> ") + 3));
        QCOMPARE(m_log->count(QtWarningMsg, tagged), 1);
    }
};

} // namespace TqsTest
