#pragma once

#include <QFileInfo>
#include <QString>
#include <map>
#include <memory>

namespace ZData::Abstract {

// Strategies chosen by file suffix, owned. Suffixes are compared exactly: case matters.
template <typename TStrat> class TSuffixStrats {
public:
    void add(const QString& suffix, std::unique_ptr<TStrat> strat) { _strats[suffix] = std::move(strat); }

    // Null when none is registered.
    TStrat* forSuffix(const QString& suffix) const
    {
        const auto found = _strats.find(suffix);
        return found == _strats.end() ? nullptr : found->second.get();
    }

    // The text after the path's last dot chooses.
    TStrat* forPath(const QString& path) const { return forSuffix(QFileInfo(path).suffix()); }

private:
    std::map<QString, std::unique_ptr<TStrat>> _strats;
};

} // namespace ZData::Abstract
