#include "testsupport/FakeTimeServer.h"

namespace tolvan::test {

namespace {

// Seconds from 1900-01-01 to 1970-01-01: the protocol counts from 1900.
const long long kEpochFrom1900 = 2208988800LL;

long long SecondsFrom1900(struct tm localTime)
{
    localTime.tm_isdst = -1;
    return mktime(&localTime) + kEpochFrom1900;
}

std::string Answer(long long secondsFrom1900)
{
    const DWORD seconds = static_cast<DWORD>(secondsFrom1900);
    return std::string{char(seconds >> 24), char(seconds >> 16), char(seconds >> 8), char(seconds)};
}

}  // namespace

FakeTimeServer::FakeTimeServer(struct tm localTime, bool running)
    : m_server([moment = SecondsFrom1900(localTime), running,
                madeAt = ::GetTickCount64()](std::shared_ptr<FakeConnection> connection) {
          const long long passed = running ? static_cast<long long>((::GetTickCount64() - madeAt) / 1000) : 0;
          connection->Send(Answer(moment + passed));
          connection->Close();
      })
{
}

}  // namespace tolvan::test
