/*
 * Serves the emulator over HTTP. The loopback server hands each request to answer, which checks
 * the method and path and decodes the body as exactly one frame. It then asks the responder for a
 * plan and turns the plan's timed pieces into the answer's body in the chosen encoding. The
 * server's lambda reads m_mode and m_encoding on every request, so the setters apply to requests
 * that arrive later.
 */
#include "EmuHttpBridge.h"

#include "EmuFrameDecoder.h"
#include "EmuLog.h"
#include "LoopbackHttpServer.h"

namespace TqsTest {

namespace {

QByteArray contentType(BridgeEncoding encoding)
{
    switch (encoding) {
    case BridgeEncoding::JsonBase64:
        return "application/json";
    case BridgeEncoding::FormBase64Url:
    case BridgeEncoding::FormHex:
        return "application/x-www-form-urlencoded";
    case BridgeEncoding::Raw:
        break;
    }
    return "application/octet-stream";
}

QByteArray encode(const QByteArray& bytes, BridgeEncoding encoding)
{
    switch (encoding) {
    case BridgeEncoding::JsonBase64:
        return "{\"data\":\"" + bytes.toBase64() + "\"}";
    case BridgeEncoding::FormBase64Url:
        return "data=" + bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    case BridgeEncoding::FormHex:
        return "data=" + bytes.toHex();
    case BridgeEncoding::Raw:
        break;
    }
    return bytes;
}

// The reply pieces with the bytes encoded; a split reply keeps its piece size and pauses.
TimedBytesList encodePieces(const TimedBytesList& pieces, BridgeEncoding encoding)
{
    // Raw pieces go out unchanged, so their sizes and pauses are kept byte for byte.
    if (encoding == BridgeEncoding::Raw || pieces.isEmpty())
        return pieces;
    // Encoding works on the whole reply, because base64 and hex change the length. The encoded
    // text is cut again using the first piece's size and the second piece's delay, and then the
    // first piece gets back its own delay.
    const QByteArray encoded = encode(joinBytes(pieces), encoding);
    TimedBytesList out = pieces.size() > 1
                             ? splitBytes(encoded, pieces.first().bytes.size(), pieces.at(1).delayMs)
                             : TimedBytesList{{0, encoded}};
    out.first().delayMs = pieces.first().delayMs;
    return out;
}

} // namespace

EmuHttpBridge::EmuHttpBridge(Responder responder)
    : m_responder(std::move(responder)),
      m_server(std::make_unique<LoopbackHttpServer>([this](const HttpRequestRecord& request) {
          return answer(request, m_responder, m_mode, m_encoding);
      }))
{
}

EmuHttpBridge::~EmuHttpBridge() = default;

bool EmuHttpBridge::listen(const QHostAddress& address, quint16 port)
{
    return m_server->listen(address, port);
}

HttpAnswer EmuHttpBridge::answer(const HttpRequestRecord& request, const Responder& responder,
                                 HttpBodyMode mode, BridgeEncoding encoding)
{
    if (request.method != "POST" || request.path() != "/")
        return HttpAnswer::reply(404).withMode(mode);

    EmuFrameDecoder decoder;
    decoder.feed(request.body);
    EmuFrame frame;
    const bool found = decoder.next(frame);
    // A frame with a bad CRC still passes this check and reaches the responder, with crcValid
    // false.
    if (!found || decoder.skippedBytes() != 0 || decoder.pendingBytes() != 0) {
        qCWarning(lcEmulator) << "bridge: the body of" << request.body.size() << "bytes is not one frame";
        return HttpAnswer::reply(400).withMode(mode);
    }
    const EmuReplyPlan plan = responder(frame);
    if (plan.outcome == EmuReplyPlan::Outcome::Withheld)
        return HttpAnswer::stall();
    // A frame that gets no reply has no pieces, so its body stays empty in every encoding.
    HttpAnswer answer = HttpAnswer::reply(200, {}, contentType(encoding)).withMode(mode);
    answer.body = encodePieces(plan.pieces, encoding);
    return answer;
}

} // namespace TqsTest
