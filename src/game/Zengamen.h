#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/ClipCommon.h"

namespace tovinka::common {
class AdZengamen;
}
namespace tovinka::system {
class AdManager;
class IFAdHost;
}  // namespace tovinka::system

namespace tovinka {

// The own promotion: a full-screen page of the developer's hosting in a web view inside a frame with a
// close button, over a half-transparent background. It gives up when no page is accepted within
// three seconds, and reports ok, ng or stop to its host.
class Zengamen : public common::ClipCommon {
public:
    static constexpr const char* SYMBOL = "Zengamen";
    static constexpr int64_t GIVE_UP_MS = 3000;

    Zengamen(system::IFAdHost& host, const system::AdManager& ads, const std::string& domain, int32_t appID,
             const std::string& vNo, int jp_en);
    ~Zengamen() override;

    void _start();
    void _complete();
    void _error();
    void set_alpha(double alpha = 0.6);
    void call_zengamen_stop(int flg);
    void _chudan();
    void _onActive();
    void _remove();

    common::AdZengamen& loader() { return *adZengamen; }
    // 0 nothing reported yet, 2 the page is shown, 9 the promotion failed.
    int stat = 0;

private:
    void _abortLoading();
    void stopTimer();

    system::IFAdHost& host;
    std::unique_ptr<common::AdZengamen> adZengamen;
    std::shared_ptr<platform::MovieClip> haikei;
    std::shared_ptr<platform::MovieClip> adWaku;
    std::shared_ptr<platform::MovieClip> closeBtn;
    std::shared_ptr<platform::MovieClip> loading;
    uint64_t timer = 0;
    int timerFlg = 0;
    bool closed = false;
    uint64_t closeListener = 0;
    std::string vNo;
    std::string domain;
    int32_t appID;
};

}  // namespace tovinka
