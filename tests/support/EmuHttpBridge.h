#pragma once

#include "EmuReplyPlan.h"
#include "HttpAnswer.h"
#include "HttpRequestRecord.h"

#include <functional>
#include <memory>

class QHostAddress;

namespace TqsTest {

struct EmuFrame;
class LoopbackHttpServer;

// How the bridge puts the reply bytes into an answer's body (the member is named "data").
enum class BridgeEncoding {
    Raw,           // "application/octet-stream": the bytes as they are
    JsonBase64,    // "application/json": {"data":"<standard base64 with padding>"}
    FormBase64Url, // "application/x-www-form-urlencoded": data=<URL-safe base64 without padding>
    FormHex,       // "application/x-www-form-urlencoded": data=<lower-case hexadecimal>
};

// The HTTP bridge in front of the instrument (raw HTTP/1.1): every POST to "/" carries exactly one frame
// as its body and the answer's body carries the reply bytes in the chosen encoding, delimited by
// length, chunked or by closing the connection as chosen. A frame that gets no reply is answered with an
// empty 200; a reply withheld by a fault (or a rebooting device) leaves the request unanswered. Other
// methods or paths get a 404; a body that is not exactly one frame (no frame, bytes before or after it)
// a 400. Split and late replies keep their pauses on the socket.
// Lives in the thread it was created in (the emulator's).
class EmuHttpBridge {
public:
    using Responder = std::function<EmuReplyPlan(const EmuFrame&)>;

    explicit EmuHttpBridge(Responder responder);
    ~EmuHttpBridge();

    bool listen(const QHostAddress& address, quint16 port);
    LoopbackHttpServer& server() { return *m_server; }

    HttpBodyMode bodyMode() const { return m_mode; }
    void setBodyMode(HttpBodyMode mode) { m_mode = mode; }
    BridgeEncoding encoding() const { return m_encoding; }
    void setEncoding(BridgeEncoding encoding) { m_encoding = encoding; }

    // The answer to one request of the bridge.
    static HttpAnswer answer(const HttpRequestRecord& request, const Responder& responder, HttpBodyMode mode,
                             BridgeEncoding encoding = BridgeEncoding::Raw);

private:
    Responder m_responder;
    HttpBodyMode m_mode = HttpBodyMode::ContentLength;
    BridgeEncoding m_encoding = BridgeEncoding::Raw;
    std::unique_ptr<LoopbackHttpServer> m_server;
};

} // namespace TqsTest
