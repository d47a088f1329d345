#include "platform/connection/target_address.h"

#include <gtest/gtest.h>

#include <string>

namespace Vantix::VantixConnection {
namespace {

struct GoodAddress {
    const char* name;
    const char* text;
    const char* user;
    const char* host;
    int port;
    const char* url_host;
};

class GoodTargetAddressTest : public ::testing::TestWithParam<GoodAddress> {};

TEST_P(GoodTargetAddressTest, IsReadWhole) {
    const GoodAddress& expected = GetParam();
    const TargetAddressResult result = ParseTargetAddress(expected.text);
    ASSERT_TRUE(result.address) << result.error;
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.address->user, expected.user);
    EXPECT_EQ(result.address->host, expected.host);
    EXPECT_EQ(result.address->port, expected.port);
    EXPECT_EQ(HostForUrl(result.address->host), expected.url_host);
}

INSTANTIATE_TEST_SUITE_P(
    TargetAddress, GoodTargetAddressTest,
    ::testing::Values(
        GoodAddress{"Ipv4", "127.0.0.1", "", "127.0.0.1", 0, "127.0.0.1"},
        GoodAddress{"Ipv4AndPort", "127.0.0.1:8443", "", "127.0.0.1", 8443, "127.0.0.1"},
        GoodAddress{"BareIpv6", "::1", "", "::1", 0, "[::1]"},
        GoodAddress{"BracketedIpv6", "[::1]", "", "::1", 0, "[::1]"},
        GoodAddress{"BracketedIpv6AndPort", "[::1]:8443", "", "::1", 8443, "[::1]"},
        GoodAddress{"Zone", "fe80::1%eth0", "", "fe80::1%eth0", 0, "[fe80::1%25eth0]"},
        GoodAddress{"BracketedZone", "[fe80::1%eth0]:1", "", "fe80::1%eth0", 1, "[fe80::1%25eth0]"},
        GoodAddress{"UrlWithZone", "https://[fe80::1%25eth0]/", "", "fe80::1%eth0", 0,
                    "[fe80::1%25eth0]"},
        GoodAddress{"LongIpv6", "2001:db8:0:0:1:2:3:4", "", "2001:db8:0:0:1:2:3:4", 0,
                    "[2001:db8:0:0:1:2:3:4]"},
        GoodAddress{"Ipv6WithIpv4Tail", "::ffff:127.0.0.1", "", "::ffff:127.0.0.1", 0,
                    "[::ffff:127.0.0.1]"},
        GoodAddress{"AllZeroIpv6", "::", "", "::", 0, "[::]"},
        GoodAddress{"Name", "bmc7", "", "bmc7", 0, "bmc7"},
        GoodAddress{"NameAndPort", "bmc7.example:443", "", "bmc7.example", 443, "bmc7.example"},
        GoodAddress{"QualifiedName", "bmc7.example.", "", "bmc7.example.", 0, "bmc7.example."},
        GoodAddress{"NameWithDigitsFirst", "7bmc", "", "7bmc", 0, "7bmc"},
        GoodAddress{"Underscore", "bmc_7", "", "bmc_7", 0, "bmc_7"},
        GoodAddress{"User", "admin@bmc7", "admin", "bmc7", 0, "bmc7"},
        GoodAddress{"UserAndIpv6AndPort", "admin@[::1]:9", "admin", "::1", 9, "[::1]"},
        GoodAddress{"UserAndBareIpv6", "admin@::1", "admin", "::1", 0, "[::1]"},
        GoodAddress{"UserWithAt", "me@site@bmc7", "me@site", "bmc7", 0, "bmc7"},
        GoodAddress{"DomainUser", "SITE\\me@bmc7", "SITE\\me", "bmc7", 0, "bmc7"},
        GoodAddress{"Url", "https://bmc7", "", "bmc7", 0, "bmc7"},
        GoodAddress{"UrlWithSlash", "https://bmc7/", "", "bmc7", 0, "bmc7"},
        GoodAddress{"UrlWithCapitals", "HTTPS://bmc7:8443/", "", "bmc7", 8443, "bmc7"},
        GoodAddress{"UrlWithUser", "https://admin@bmc7:8443", "admin", "bmc7", 8443, "bmc7"},
        GoodAddress{"LowestPort", "bmc7:1", "", "bmc7", 1, "bmc7"},
        GoodAddress{"HighestPort", "bmc7:65535", "", "bmc7", 65535, "bmc7"}),
    [](const auto& tested) { return std::string(tested.param.name); });

struct BadAddress {
    const char* name;
    const char* text;
    const char* error;
};

class BadTargetAddressTest : public ::testing::TestWithParam<BadAddress> {};

TEST_P(BadTargetAddressTest, IsRefusedWithTheReason) {
    const TargetAddressResult result = ParseTargetAddress(GetParam().text);
    EXPECT_FALSE(result.address);
    EXPECT_EQ(result.error, GetParam().error);
}

constexpr const char* kForeign =
    "the address contains blanks, control characters or non-ASCII letters";
constexpr const char* kPassword =
    "the address contains a password: use one of the password options instead";
constexpr const char* kNoHost = "the address names no host";
constexpr const char* kPort = "the port is not a number from 1 to 65535";
constexpr const char* kBracket = "the address has a bracket too many or too few";
constexpr const char* kIpv6 = "the host is not a valid IPv6 address";
constexpr const char* kHost = "the host is neither a name nor an IP address";
constexpr const char* kPath = "the address has a path: only host and port are wanted";
constexpr const char* kScheme = "the address has a scheme other than https";

INSTANTIATE_TEST_SUITE_P(
    TargetAddress, BadTargetAddressTest,
    ::testing::Values(
        BadAddress{"Empty", "", "the address is empty"}, BadAddress{"Blank", "bmc 7", kForeign},
        BadAddress{"BlankAtTheEnd", "bmc7 ", kForeign},
        BadAddress{"LineBreak", "bmc7\nX: y", kForeign}, BadAddress{"Delete", "bmc\x7F", kForeign},
        BadAddress{"NonAscii", "b\xC3\xBC", kForeign},
        BadAddress{"Password", "admin:geheim@bmc7", kPassword},
        BadAddress{"PasswordWithAt", "admin:ge@heim@bmc7", kPassword},
        BadAddress{"PasswordWithSlash", "https://admin:ge/heim@bmc7", kPassword},
        BadAddress{"PasswordInUrl", "https://admin:geheim@bmc7/", kPassword},
        BadAddress{"EmptyUser", "@bmc7", "the user name before the @ is empty"},
        BadAddress{"UserOnly", "admin@", kNoHost}, BadAddress{"PortOnly", ":443", kNoHost},
        BadAddress{"EmptyBrackets", "[]", kNoHost}, BadAddress{"SchemeOnly", "https://", kNoHost},
        BadAddress{"PortZero", "bmc7:0", kPort}, BadAddress{"PortTooHigh", "bmc7:65536", kPort},
        BadAddress{"PortOverflow", "bmc7:99999999999", kPort},
        BadAddress{"PortMissing", "bmc7:", kPort}, BadAddress{"PortIsName", "bmc7:https", kPort},
        BadAddress{"PortNegative", "bmc7:-1", kPort},
        BadAddress{"PortMissingAfterBracket", "[::1]:", kPort},
        BadAddress{"OpenBracket", "[::1", kBracket},
        BadAddress{"TextAfterBracket", "[::1]443", kBracket},
        BadAddress{"Ipv4InBrackets", "[127.0.0.1]", kIpv6}, BadAddress{"TwoGaps", "1::2::3", kIpv6},
        BadAddress{"TooManyGroups", "1:2:3:4:5:6:7:8:9", kIpv6},
        BadAddress{"TooFewGroups", "1:2:3", kIpv6}, BadAddress{"LongGroup", "12345::1", kIpv6},
        BadAddress{"NotHex", "::g", kIpv6}, BadAddress{"EmptyZone", "fe80::1%", kIpv6},
        BadAddress{"ZoneWithSlash", "fe80::1%a]b", kIpv6}, BadAddress{"ThreeColons", ":::", kIpv6},
        BadAddress{"ColonAtTheEnd", "1:2:3:4:5:6:7:", kIpv6},
        BadAddress{"ShortIpv4", "10.1", kHost}, BadAddress{"OctetTooHigh", "127.0.0.256", kHost},
        BadAddress{"LongIpv4", "127.0.0.1.1", kHost},
        BadAddress{"EmptyLabel", "bmc..example", kHost}, BadAddress{"DashFirst", "-bmc", kHost},
        BadAddress{"Dot", ".", kHost}, BadAddress{"Quote", "bmc\"7", kHost},
        BadAddress{"Path", "bmc7/redfish", kPath},
        BadAddress{"UrlPath", "https://bmc7/redfish/v1", kPath},
        BadAddress{"Query", "https://bmc7?x", kPath}, BadAddress{"Fragment", "bmc7#x", kPath},
        BadAddress{"PlainHttp", "http://bmc7", kScheme},
        BadAddress{"OtherScheme", "ssh://bmc7", kScheme}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(TargetAddressTest, ErrorNeverRepeatsAPassword) {
    for (const char* text : {"a:geheim@h", "https://a:geheim@h/x", "a:geheim@", "a:geheim@[h"}) {
        EXPECT_EQ(ParseTargetAddress(text).error.find("geheim"), std::string::npos) << text;
    }
}

TEST(TargetAddressTest, NameOfMoreThan253LettersIsRefused) {
    std::string name = "a";
    while (name.size() < 254) {
        name += ".a";
    }
    EXPECT_FALSE(ParseTargetAddress(name).address);
}

TEST(TargetAddressTest, LabelOfMoreThan63LettersIsRefused) {
    EXPECT_TRUE(ParseTargetAddress(std::string(63, 'a')).address);
    EXPECT_FALSE(ParseTargetAddress(std::string(64, 'a')).address);
}

TEST(TargetAddressTest, NulByteIsRefused) {
    EXPECT_FALSE(ParseTargetAddress(std::string_view("bmc7\0x", 6)).address);
}

}  // namespace
}  // namespace Vantix::VantixConnection
