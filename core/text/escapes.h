#pragma once
#include <QString>

namespace vr::text {

// Exchange files with the companions: every "," of a value is written as "#$%&".
QString escapeExchange(const QString& value);
QString unescapeExchange(const QString& stored);

// The settings file adds a second escape for the full-width comma: "，" as "##$$%%&&".
// Written in that order ("," first); read back in the same order ("#$%&" first).
QString escapeSettings(const QString& value);
QString unescapeSettings(const QString& stored);

} // namespace vr::text
