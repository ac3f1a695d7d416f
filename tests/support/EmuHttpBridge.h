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

// The HTTP bridge in front of the instrument (raw HTTP/1.1): every POST to "/" carries one frame as an
// octet-stream body and the answer's body carries the reply bytes, delimited by length, chunked or by
// closing the connection as chosen. A frame that gets no reply is answered with an empty 200; a reply
// withheld by a fault (or a rebooting device) leaves the request unanswered. Other methods or paths get
// a 404, a body without a frame a 400. Split and late replies keep their pauses on the socket.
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

    // The answer to one request of the bridge.
    static HttpAnswer answer(const HttpRequestRecord& request, const Responder& responder, HttpBodyMode mode);

private:
    Responder m_responder;
    HttpBodyMode m_mode = HttpBodyMode::ContentLength;
    std::unique_ptr<LoopbackHttpServer> m_server;
};

} // namespace TqsTest
