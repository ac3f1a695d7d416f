/*
 * Lets yaml-cpp build nodes from QString and read QString out of nodes, passing the text through
 * UTF-8 bytes.
 */
#pragma once

#include <QString>
#include <yaml-cpp/yaml.h>

// Text values of settings nodes are UTF-8 scalars.
namespace YAML {

template <> struct convert<QString> {
    static Node encode(const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        // The explicit length keeps any embedded NUL characters.
        return Node(std::string(utf8.constData(), static_cast<size_t>(utf8.size())));
    }

    static bool decode(const Node& node, QString& text)
    {
        // A map, sequence or null node is refused, and as<QString>() then throws a conversion
        // error.
        if (!node.IsScalar())
            return false;
        const std::string& bytes = node.Scalar();
        text = QString::fromUtf8(bytes.data(), static_cast<int>(bytes.size()));
        return true;
    }
};

} // namespace YAML
