#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/remote_command/remote_command.h"

namespace Vantix {
namespace {

struct GoodUri {
    const char* name;
    const char* text;
    const char* user;
    const char* host;
    int port;
};

class GoodUriTest : public testing::TestWithParam<GoodUri> {};

TEST_P(GoodUriTest, IsReadWhole) {
    const Uri uri(GetParam().text, false);
    EXPECT_EQ(uri.Scheme(), "ssh");
    EXPECT_EQ(uri.User(), GetParam().user);
    EXPECT_EQ(uri.Host(), GetParam().host);
    EXPECT_EQ(uri.Port(), GetParam().port);
}

INSTANTIATE_TEST_SUITE_P(
    Uri, GoodUriTest,
    testing::Values(GoodUri{"Name", "ssh://server7.example", "", "server7.example", 0},
                    GoodUri{"NameAndPort", "ssh://server7:2222", "", "server7", 2222},
                    GoodUri{"User", "ssh://admin@server7", "admin", "server7", 0},
                    GoodUri{"UserAndPort", "ssh://admin@server7:22", "admin", "server7", 22},
                    GoodUri{"EncodedUser", "ssh://a%40b%20c@server7", "a@b c", "server7", 0},
                    GoodUri{"Ipv4", "ssh://127.0.0.1:22", "", "127.0.0.1", 22},
                    GoodUri{"BareIpv6", "ssh://::1", "", "::1", 0},
                    GoodUri{"UserAndBareIpv6", "ssh://admin@::1", "admin", "::1", 0},
                    GoodUri{"BracketedIpv6", "ssh://[::1]", "", "::1", 0},
                    GoodUri{"BracketedIpv6AndPort", "ssh://me@[::1]:22", "me", "::1", 22},
                    GoodUri{"Zone", "ssh://fe80::1%eth0", "", "fe80::1%eth0", 0},
                    GoodUri{"EncodedZone", "ssh://[fe80::1%25eth0]", "", "fe80::1%eth0", 0},
                    GoodUri{"LastSlash", "ssh://server7/", "", "server7", 0},
                    GoodUri{"CapitalScheme", "SSH://server7", "", "server7", 0}),
    [](const auto& row) { return row.param.name; });

struct BadUri {
    const char* name;
    const char* text;
    const char* sentence;
};

class BadUriTest : public testing::TestWithParam<BadUri> {};

TEST_P(BadUriTest, IsRefusedWithOneSentence) {
    try {
        const Uri uri(GetParam().text, false);
        FAIL() << "accepted, host " << uri.Host();
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(std::string(error.what()),
                  std::string("The target is no valid URI: ") + GetParam().sentence + ".");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Uri, BadUriTest,
    testing::Values(
        BadUri{"Empty", "", "it has no scheme such as ssh://"},
        BadUri{"NoScheme", "server7", "it has no scheme such as ssh://"},
        BadUri{"EmptyScheme", "://server7", "its scheme is malformed"},
        BadUri{"SchemeWithBlank", "s h://server7", "its scheme is malformed"},
        BadUri{"SchemeWithDigitFirst", "1ssh://server7", "its scheme is malformed"},
        BadUri{"EmptyAddress", "ssh://", "the address is empty"},
        BadUri{"Blank", "ssh://server 7",
               "the address contains blanks, control characters or non-ASCII letters"},
        BadUri{"ControlCharacter", "ssh://server\n7",
               "the address contains blanks, control characters or non-ASCII letters"},
        BadUri{"NoHost", "ssh://admin@", "the address names no host"},
        BadUri{"EmptyUser", "ssh://@server7", "the user name before the @ is empty"},
        BadUri{"Password", "ssh://admin:invented@server7",
               "the address contains a password: use one of the password options instead"},
        BadUri{"OpenBracket", "ssh://[::1", "the address has a bracket too many or too few"},
        BadUri{"NoIpv6InBrackets", "ssh://[server7]", "the host is not a valid IPv6 address"},
        BadUri{"ManyColons", "ssh://a:b:c", "the host is not a valid IPv6 address"},
        BadUri{"PortTooHigh", "ssh://server7:65536", "the port is not a number from 1 to 65535"},
        BadUri{"PortZero", "ssh://server7:0", "the port is not a number from 1 to 65535"},
        BadUri{"Path", "ssh://server7/tmp",
               "the address has a path: only host and port are wanted"},
        BadUri{"SchemeTwice", "ssh://ssh://server7",
               "the address has a path: only host and port are wanted"},
        BadUri{"HalfEncodedUser", "ssh://a%4@server7",
               "a percent sign in the user name is not followed by two digits"},
        BadUri{"SignInEncodedUser", "ssh://a%-1@server7",
               "a percent sign in the user name is not followed by two digits"},
        BadUri{"EncodedControlCharacter", "ssh://a%0Ab@server7",
               "the user name contains control characters"},
        BadUri{"Option", "ssh://-oProxyCommand=x", "the host is neither a name nor an IP address"}),
    [](const auto& row) { return row.param.name; });

TEST(UriTest, NulInTheTextIsRefused) {
    EXPECT_THROW(Uri(std::string("ssh://server\0evil", 17), false), std::invalid_argument);
}

TEST(UriTest, StrictReadingWantsIpv6InBrackets) {
    EXPECT_THROW(Uri("ssh://::1", true), std::invalid_argument);
    EXPECT_EQ(Uri("ssh://[::1]", true).Host(), "::1");
}

TEST(UriTest, ErrorDoesNotRepeatWhatWasGiven) {
    try {
        const Uri uri("ssh://me:Invented-Pass@server7", false);
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(std::string(error.what()).find("Invented-Pass"), std::string::npos);
    }
}

}  // namespace
}  // namespace Vantix
