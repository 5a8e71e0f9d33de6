#pragma once

#include <string>

namespace WebTest {

// A self-signed certificate and its private key (PEM), made when asked with OpenSSL: an EC P-256 key
// valid from an hour ago for a day, for the subject alternative names given ("IP:127.0.0.1,DNS:localhost").
struct TestCertificate {
    std::string certificatePem;
    std::string privateKeyPem;
};
TestCertificate MakeSelfSignedCertificate(const std::string& subjectAltNames);

}  // namespace WebTest
