#include "transport/http/redirect_follower.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "support/conversation_transport.h"

namespace Vantix::transport {
namespace {

using ::testing::ElementsAre;

constexpr const char* kHost = "192.0.2.7";

ScriptedReply RedirectTo(const std::string& location, int status = 307) {
    return Status(status).With("location", location);
}

class RedirectFollowerTest : public ::testing::Test {
  protected:
    HttpOutcome Send(HttpRequest request) {
        std::optional<HttpOutcome> outcome;
        follower_.Submit(std::move(request),
                         [&](HttpOutcome&& ended) { outcome = std::move(ended); });
        while (!outcome && follower_.Step(Milliseconds(1))) {
        }
        EXPECT_TRUE(outcome.has_value());
        return outcome.value_or(HttpOutcome());
    }

    HttpOutcome Get(const std::string& target) {
        HttpRequest request;
        request.target = target;
        return Send(std::move(request));
    }

    // What is asked second when the first answer leads to `location`; empty: nothing.
    std::string SecondTarget(const std::string& location) {
        peer_.On("GET /a/b?c=d", RedirectTo(location));
        follower_.Submit(
            [] {
                HttpRequest request;
                request.target = "/a/b?c=d";
                return request;
            }(),
            [](HttpOutcome&&) {});
        follower_.Step(Milliseconds(1));
        return peer_.Requests().size() < 2 ? std::string() : peer_.Requests().back().target;
    }

    ConversationTransport peer_;
    RedirectFollower follower_{peer_, "https", kHost, 8443};
};

TEST_F(RedirectFollowerTest, AnswerThatIsNoRedirectIsHandedOn) {
    peer_.On("GET /x", Status(404, "gone"));
    const HttpOutcome outcome = Get("/x");
    EXPECT_EQ(outcome.response.status, 404);
    EXPECT_EQ(outcome.response.body, "gone");
}

TEST_F(RedirectFollowerTest, FailureToTalkIsHandedOn) {
    peer_.On("GET /x", Broken(HttpErrorKind::kReset));
    EXPECT_EQ(Get("/x").error.kind, HttpErrorKind::kReset);
}

TEST_F(RedirectFollowerTest, NotModifiedIsNoRedirect) {
    peer_.On("GET /x", RedirectTo("/y", 304));
    EXPECT_EQ(Get("/x").response.status, 304);
}

TEST_F(RedirectFollowerTest, HeadersAndTimeoutGoAlong) {
    peer_.On("GET /x", RedirectTo("/x/")).On("GET /x/", Json("{}"));
    HttpRequest request;
    request.target = "/x";
    request.headers = {{"X-Auth-Token", "invented-token"}};
    request.timeout = Milliseconds(1234);
    EXPECT_EQ(Send(request).response.status, 200);
    const HttpRequest again = peer_.Request("GET /x/");
    EXPECT_EQ(ConversationTransport::Header(again, "X-Auth-Token"), "invented-token");
    EXPECT_EQ(again.timeout, Milliseconds(1234));
}

class RedirectStatusTest : public RedirectFollowerTest,
                           public ::testing::WithParamInterface<int> {};

TEST_P(RedirectStatusTest, PostKeepsMethodAndBody) {
    peer_.On("POST /sessions", RedirectTo("/sessions/", GetParam()))
        .On("POST /sessions/", Json("{}", 201));
    HttpRequest request;
    request.method = HttpMethod::kPost;
    request.target = "/sessions";
    request.body = R"({"UserName":"someone"})";
    EXPECT_EQ(Send(request).response.status, 201);
    EXPECT_EQ(peer_.Request("POST /sessions/").body, R"({"UserName":"someone"})");
}

TEST_P(RedirectStatusTest, DeleteStaysDelete) {
    peer_.On("DELETE /sessions/1", RedirectTo("/sessions/1/", GetParam()))
        .On("DELETE /sessions/1/", Status(204));
    HttpRequest request;
    request.method = HttpMethod::kDelete;
    request.target = "/sessions/1";
    EXPECT_EQ(Send(request).response.status, 204);
}

INSTANTIATE_TEST_SUITE_P(All, RedirectStatusTest, ::testing::Values(301, 302, 303, 307, 308));

TEST_F(RedirectFollowerTest, ThirdRedirectIsFollowed) {
    peer_.On("GET /0", RedirectTo("/1")).On("GET /1", RedirectTo("/2"));
    peer_.On("GET /2", RedirectTo("/3")).On("GET /3", Json("{}"));
    EXPECT_EQ(Get("/0").response.status, 200);
}

TEST_F(RedirectFollowerTest, FourthRedirectIsNotFollowed) {
    for (int step = 0; step < 4; ++step) {
        peer_.On("GET /" + std::to_string(step), RedirectTo("/" + std::to_string(step + 1)));
    }
    EXPECT_EQ(Get("/0").response.status, 307);
    EXPECT_THAT(peer_.Lines(), ElementsAre("GET /0", "GET /1", "GET /2", "GET /3"));
}

TEST_F(RedirectFollowerTest, RedirectToItselfEnds) {
    peer_.Always("GET /x", RedirectTo("/x"));
    EXPECT_EQ(Get("/x").response.status, 307);
    EXPECT_EQ(peer_.TimesAsked("GET /x"), 4);
}

struct Refused {
    const char* name;
    const char* location;
};

class RefusedRedirectTest : public RedirectFollowerTest,
                            public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedRedirectTest, NothingMoreIsSent) {
    peer_.On("GET /a", RedirectTo(GetParam().location));
    EXPECT_EQ(Get("/a").response.status, 307);
    EXPECT_EQ(peer_.Requests().size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(
    All, RefusedRedirectTest,
    ::testing::Values(Refused{"OtherHost", "https://192.0.2.8:8443/a"},
                      Refused{"OtherPort", "https://192.0.2.7:9443/a"},
                      Refused{"DefaultPortInstead", "https://192.0.2.7/a"},
                      Refused{"PlainHttp", "http://192.0.2.7:8443/a"},
                      Refused{"OtherHostWithoutScheme", "//192.0.2.8:8443/a"},
                      Refused{"UserInformation", "https://192.0.2.7:8443@192.0.2.8/a"},
                      Refused{"UserInformationBeforeTheHost", "https://me@192.0.2.7:8443/a"},
                      Refused{"HostAsBeginning", "https://192.0.2.7:8443.evil.invalid/a"},
                      Refused{"PortNoNumber", "https://192.0.2.7:84x3/a"},
                      Refused{"PortMissing", "https://192.0.2.7:/a"},
                      Refused{"NoHost", "https:///a"}, Refused{"NoLocation", ""},
                      Refused{"OtherScheme", "ftp://192.0.2.7:8443/a"}),
    [](const auto& row) { return row.param.name; });

TEST_F(RedirectFollowerTest, BackslashesDoNotHideAnotherHost) {
    // Some clients read "\" as "/"; here it stays a path on the same host.
    peer_.On(R"(GET /\192.0.2.8/a)", Status(404));
    EXPECT_EQ(SecondTarget(R"(/\192.0.2.8/a)"), R"(/\192.0.2.8/a)");
}

TEST_F(RedirectFollowerTest, RelativeNameReplacesTheLastSegment) {
    peer_.On("GET /a/e", Json("{}"));
    EXPECT_EQ(SecondTarget("e"), "/a/e");
}

TEST_F(RedirectFollowerTest, PathFromTheRootIsTakenWhole) {
    peer_.On("GET /e/f?g=h", Json("{}"));
    EXPECT_EQ(SecondTarget("/e/f?g=h"), "/e/f?g=h");
}

TEST_F(RedirectFollowerTest, FragmentIsCutOff) {
    peer_.On("GET /e", Json("{}"));
    EXPECT_EQ(SecondTarget("/e#there"), "/e");
}

TEST_F(RedirectFollowerTest, AbsoluteAddressOfTheSameHostIsReducedToItsPath) {
    peer_.On("GET /e?f=g", Json("{}"));
    EXPECT_EQ(SecondTarget("https://192.0.2.7:8443/e?f=g#h"), "/e?f=g");
}

TEST_F(RedirectFollowerTest, SchemeInCapitalsIsTheSame) {
    peer_.On("GET /e", Json("{}"));
    EXPECT_EQ(SecondTarget("HTTPS://192.0.2.7:8443/e"), "/e");
}

TEST_F(RedirectFollowerTest, AddressWithoutPathLeadsToTheRoot) {
    peer_.On("GET /", Json("{}"));
    EXPECT_EQ(SecondTarget("https://192.0.2.7:8443"), "/");
}

TEST_F(RedirectFollowerTest, AddressWithOnlyAQueryKeepsIt) {
    peer_.On("GET /?e=f", Json("{}"));
    EXPECT_EQ(SecondTarget("https://192.0.2.7:8443?e=f"), "/?e=f");
}

TEST_F(RedirectFollowerTest, RelativeTextThatHoldsAnAddressInItsQueryStaysHere) {
    peer_.On("GET /login?back=https://192.0.2.8/a", Json("{}"));
    EXPECT_EQ(SecondTarget("/login?back=https://192.0.2.8/a"), "/login?back=https://192.0.2.8/a");
}

TEST(RedirectFollowerHostTest, NameIsComparedIgnoringCase) {
    ConversationTransport peer;
    RedirectFollower follower(peer, "https", "bmc-7.example.invalid", 443);
    peer.On("GET /a", RedirectTo("https://BMC-7.Example.invalid/b")).On("GET /b", Json("{}"));
    HttpRequest request;
    request.target = "/a";
    follower.Submit(request, [](HttpOutcome&&) {});
    while (follower.Step(Milliseconds(1))) {
    }
}

TEST(RedirectFollowerHostTest, Ipv6AddressIsComparedWithoutBrackets) {
    ConversationTransport peer;
    RedirectFollower follower(peer, "https", "2001:db8::7", 8443);
    peer.On("GET /a", RedirectTo("https://[2001:db8::7]:8443/b")).On("GET /b", Json("{}"));
    HttpRequest request;
    request.target = "/a";
    follower.Submit(request, [](HttpOutcome&&) {});
    while (follower.Step(Milliseconds(1))) {
    }
}

TEST_F(RedirectFollowerTest, AbortReachesTheTransportBelow) {
    peer_.On("GET /x", Silence());
    HttpRequest request;
    request.target = "/x";
    bool called = false;
    follower_.Submit(request, [&](HttpOutcome&&) { called = true; });
    follower_.Abort(AbortScope::kReads);
    EXPECT_FALSE(follower_.Step(Milliseconds(1)));
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace Vantix::transport
