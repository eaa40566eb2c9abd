-- Experience enough that the next catch raises the capture level.
UPDATE etc_data_tovinka SET value = '19' WHERE key = 'captureExp';
