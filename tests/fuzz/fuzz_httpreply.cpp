// Raw HTTP answers of the bridge, arriving in chunks of a size the input picks. Oracle: the parser
// hands out no more bytes than arrived, and a length-delimited body is exactly its announced length.
#include "FuzzEnvironment.h"

#include "core/managers/dm/transport/RawHttpResponseParser.h"

using ZData::Transport::RawHttpResponseParser;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnvironment::ensure();
    if (size < 1)
        return 0;
    const QByteArray input = FuzzEnvironment::bytes(data + 1, size - 1);
    const int chunk = 1 + data[0];
    RawHttpResponseParser parser;
    parser.setLogTag(QStringLiteral("fuzz"));
    qint64 handed_out = 0;
    for (int at = 0; at < input.size(); at += chunk) {
        const RawHttpResponseParser::TStep step = parser.feed(input.mid(at, chunk));
        handed_out += step.data.size();
        if (step.complete && step.decode && !parser.isChunked() && step.data.size() != parser.contentLength())
            FuzzEnvironment::fail("a length-delimited body differs from its length");
        if (step.complete)
            parser.reset();
    }
    QByteArray rest;
    if (parser.takeCloseDelimited(rest))
        handed_out += rest.size();
    if (handed_out > input.size())
        FuzzEnvironment::fail("the parser handed out more bytes than arrived");
    return 0;
}
