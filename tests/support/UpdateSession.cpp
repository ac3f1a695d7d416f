#include "UpdateSession.h"

#include "core/managers/MServer.h"

namespace TqsTest::UpdateSession {

bool initServerTimings()
{
    device().setSilentUpdateDelay(10);
    scanner().setScanInterval(100);
    scanner().setReplyTimeout(300);
    ZData::MServer::instance().setForceHttp(true);
    if (!ZData::MServer::instance().init())
        return false;
    ZData::MServer::instance().setRetryIntervalMs(100);
    return true;
}

bool Fixture::begin(const HttpAnswer& default_answer)
{
    _stub = std::make_unique<ServerStub>();
    // Returns false before the port list is installed when the stub cannot listen or the host is
    // refused.
    if (!_stub->listen() ||
        !ZData::MServer::instance().setServerHost(QStringLiteral("127.0.0.1:%1").arg(_stub->port())))
        return false;
    _stub->setDefaultAnswer(default_answer);
    _ports = PortListStub::install();
    connection().setAutoReconnect(true);
    return true;
}

void Fixture::end()
{
    port().close(true);
    link().close();
    connection().stopReconnect();
    connection().setAutoReconnect(true);
    scanner().stopScan();
    PortListStub::reset();
    _ports = nullptr;
    _stub.reset();
}

} // namespace TqsTest::UpdateSession
