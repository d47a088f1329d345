#include "platform/log/secret_patterns.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace Vantix {
namespace {

TEST(SecretPatternsTest, OrdinaryTextStays) {
    const std::string text = "Failed to get BMC type. The password must be changed: see the manual";
    EXPECT_EQ(MaskSecretPatterns(text), text);
}

using HeaderCase = std::pair<const char*, const char*>;
class SecretPatternsHeaderTest : public testing::TestWithParam<HeaderCase> {};

TEST_P(SecretPatternsHeaderTest, ValueIsMaskedToTheEndOfItsLine) {
    EXPECT_EQ(MaskSecretPatterns(GetParam().first), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, SecretPatternsHeaderTest,
    testing::Values(HeaderCase("Authorization: Basic eDp5\r\nAccept: */*",
                               "Authorization: ******\r\nAccept: */*"),
                    HeaderCase("proxy-authorization:Basic eDp5", "proxy-authorization:******"),
                    HeaderCase("X-AUTH-TOKEN: abc def\nnext", "X-AUTH-TOKEN: ******\nnext"),
                    HeaderCase("Cookie: a=b; c=d", "Cookie: ******"),
                    HeaderCase("< Set-Cookie: SID=1\n< Set-Cookie: T=2",
                               "< Set-Cookie: ******\n< Set-Cookie: ******"),
                    HeaderCase("Authorization:", "Authorization:")));

TEST(SecretPatternsTest, JsonFieldsAreMasked) {
    EXPECT_EQ(MaskSecretPatterns(R"({"UserName":"root","Password":"one two","Id":"7"})"),
              R"({"UserName":"root","Password":"******","Id":"7"})");
}

TEST(SecretPatternsTest, JsonFieldNamesMayEndInTheWord) {
    EXPECT_EQ(MaskSecretPatterns(R"("OldPassword" : "x", "SessionToken": "y", "ClientSecret":"z")"),
              R"("OldPassword" : "******", "SessionToken": "******", "ClientSecret":"******")");
}

TEST(SecretPatternsTest, EscapedQuotationMarkDoesNotEndTheValue) {
    EXPECT_EQ(MaskSecretPatterns(R"({"password":"a\"b\\","x":1})"),
              R"({"password":"******","x":1})");
}

TEST(SecretPatternsTest, JsonInsideAQuotedTextIsMasked) {
    EXPECT_EQ(MaskSecretPatterns(R"("{\"Password\":\"abc\",\"x\":1}")"),
              R"("{\"Password\":\"******\",\"x\":1}")");
}

TEST(SecretPatternsTest, UnfinishedJsonValueIsMaskedToTheEnd) {
    EXPECT_EQ(MaskSecretPatterns(R"({"Password":"never ends)"), R"({"Password":"******)");
}

TEST(SecretPatternsTest, NumbersAndNamesWithoutValueStay) {
    EXPECT_EQ(MaskSecretPatterns(R"({"PasswordName":"x","MinPassword":8} "Token")"),
              R"({"PasswordName":"x","MinPassword":8} "Token")");
}

TEST(SecretPatternsTest, XmlElementsAreMasked) {
    EXPECT_EQ(MaskSecretPatterns("<wsse:Password>abc</wsse:Password><Token>d</Token>"),
              "<wsse:Password>******</wsse:Password><Token>******</Token>");
}

TEST(SecretPatternsTest, PasswordOfAUrlIsMasked) {
    EXPECT_EQ(MaskSecretPatterns("GET https://root:pw@127.0.0.1:8443/redfish"),
              "GET https://root:******@127.0.0.1:8443/redfish");
}

TEST(SecretPatternsTest, UrlWithoutUserInformationStays) {
    const std::string text = "https://127.0.0.1:8443/a@b and https://[::1]:443/";
    EXPECT_EQ(MaskSecretPatterns(text), text);
}

TEST(SecretPatternsTest, SecondUrlIsFoundAfterTheFirst) {
    EXPECT_EQ(MaskSecretPatterns("http://u@h/ http://u:p@h/ x://"),
              "http://u@h/ http://u:******@h/ x://");
}

}  // namespace
}  // namespace Vantix
