#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

namespace tessalin::testing {

// An ordinary user other than the one running the tests, for files another user owns and for what an
// ordinary user may not do (root may write any file). Only root can switch to it: nullopt otherwise.
struct OtherUser {
    uid_t uid;
    gid_t gid;
};
std::optional<OtherUser> otherUser();

// Runs `body` in a child process, as `user` when one is given, and returns the text it answered; nullopt
// when the child did not answer within `seconds` (it blocked) or died. The child shares nothing with the
// test afterwards, so a blocked read or a changed user cannot spill over into the other tests.
std::optional<std::string> answerFromChild(const std::function<std::string()>& body,
                                           std::optional<OtherUser> user = std::nullopt, unsigned seconds = 20);

}  // namespace tessalin::testing
