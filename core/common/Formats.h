#pragma once

#include <QString>

// Shared format strings; each unit holds its own copy.
static const QString FMT_TITLED_TEXT = QStringLiteral("[ %1 ] %2");
static const QString FMT_PATH_3 = QStringLiteral("%1/%2/%3");
static const QString FMT_FILE_PATH = QStringLiteral("%1/%2.%3");
static const QString FMT_PATH_2 = QStringLiteral("%1/%2");
static const QString FMT_FILE_NAME = QStringLiteral("%1.%2");
static const QString FMT_TEXT_DETAIL = QStringLiteral("%1 (%2)");
