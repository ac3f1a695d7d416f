#include "EmuHttpBridge.h"

#include "EmuFrameDecoder.h"
#include "EmuLog.h"
#include "LoopbackHttpServer.h"

namespace TqsTest {

EmuHttpBridge::EmuHttpBridge(Responder responder)
    : m_responder(std::move(responder)),
      m_server(std::make_unique<LoopbackHttpServer>(
          [this](const HttpRequestRecord& request) { return answer(request, m_responder, m_mode); }))
{
}

EmuHttpBridge::~EmuHttpBridge() = default;

bool EmuHttpBridge::listen(const QHostAddress& address, quint16 port)
{
    return m_server->listen(address, port);
}

HttpAnswer EmuHttpBridge::answer(const HttpRequestRecord& request, const Responder& responder,
                                 HttpBodyMode mode)
{
    if (request.method != "POST" || request.path() != "/")
        return HttpAnswer::reply(404).withMode(mode);

    EmuFrameDecoder decoder;
    decoder.feed(request.body);
    EmuFrame frame;
    if (!decoder.next(frame)) {
        qCWarning(lcEmulator) << "bridge: no frame in a body of" << request.body.size() << "bytes";
        return HttpAnswer::reply(400).withMode(mode);
    }
    const EmuReplyPlan plan = responder(frame);
    switch (plan.outcome) {
    case EmuReplyPlan::Outcome::Withheld:
        return HttpAnswer::stall();
    case EmuReplyPlan::Outcome::NoReplyDue:
        return HttpAnswer::reply(200, {}, "application/octet-stream").withMode(mode);
    case EmuReplyPlan::Outcome::Reply:
        break;
    }
    HttpAnswer answer = HttpAnswer::reply(200, {}, "application/octet-stream").withMode(mode);
    answer.body = plan.pieces;
    return answer;
}

} // namespace TqsTest
